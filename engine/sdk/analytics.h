#pragma once
// Stand-in for an analytics SDK: events are appended as JSON lines to analytics.jsonl in the
// data directory, never sent anywhere, and never through a link or into anything but a regular
// file planted under that name (such an event is dropped with an error line). The app adds one
// Analytics module to the engine with its data directory; game code calls the static
// functions. A progression event is one line:
//   {"event":"progression","status":"start","name":"Game_Started","time":10.0,"frame":601}
// status is "start", "complete" or "fail"; time is the game time in seconds (to the
// millisecond) and frame the frame count when the event was sent.
#include <string>
#include <string_view>

#include "engine/loop/engine.h"

namespace ember {

enum class ProgressionStatus { Start, Complete, Fail };

class Analytics : public EngineModule {
 public:
  explicit Analytics(std::string dataDirectory);

  /// Starts the SDK; events sent before are refused. Calling it again does nothing.
  static void initialize();
  static bool isInitialized();
  /// Appends one progression line; before initialize() it is an error line and is dropped.
  static void progressionEvent(ProgressionStatus status, std::string_view name);

  /// The file events are appended to.
  const std::string& filePath() const { return path_; }

 private:
  /// The current engine's module; logs what to do when there is none.
  static Analytics* find(std::string_view call);

  std::string directory_;
  std::string path_;
  bool initialized_ = false;
};

}  // namespace ember
