#pragma once
// --screenshot-every DIR: one PNG per level-state change, named in order after the level and
// the state ("0001-level1-GrillPrepCamTransitionState.png"; the level counts from 1), and one
// of the end screen once its stars and count-up are done ("0012-level1-EndScreen.png"). It is
// a trace sink that notices the "levelState" and "endScreen" events of the game. A state is shot
// kSettleSeconds of game time after it began, once the camera's blend to its station has
// settled; a state that ends sooner is shot on its last drawn frame, and the run's end
// shoots the state still waiting on the last frame.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace ember {
class GlBackend;
}

namespace ember::app {

class LevelStateShots final : public LogSink {
 public:
  static constexpr double kSettleSeconds = 0.8;
  /// The end screen is shot this long after its count-up, with the money burst in the air.
  static constexpr double kEndScreenSeconds = 0.25;

  /// Shots of `renderer`'s frames into `dir`, which must exist; the renderer must outlive it.
  LevelStateShots(const GlBackend& renderer, std::filesystem::path dir);

  /// Called by the trace channel, in the middle of a frame.
  void write(std::string_view line) override;
  /// Call after every frame: writes the waiting shot once its state has settled.
  void afterFrame();
  /// Call at the end of the run: writes the waiting shot from the last frame.
  void finish();

  /// Whether the frame about to run, ending at game time `frameEnd`, may end up in a file:
  /// the frame a waiting shot falls due, and every few frames before it, so that a state that
  /// ends before it settles is still shot from a recent frame.
  bool wantsFrame(double frameEnd) const;
  int written() const { return written_; }
  /// Some shot could not be written (an error line said why).
  bool failed() const { return failed_; }

 private:
  void shoot();

  const GlBackend& renderer_;
  std::filesystem::path dir_;
  std::string pendingName_;  ///< file name of the state waiting for its shot; empty: none
  double pendingDue_ = 0.0;  ///< game time at which it is shot
  int level_ = 0;  ///< counted from 1, of the last level state seen
  int written_ = 0;
  int numbered_ = 0;
  bool failed_ = false;
};

}  // namespace ember::app
