#pragma once
// A recorded run as a file: a header line, then one InputJson line per frame, every line
// ended by '\n' (a last line without one was cut off, and the file is refused):
//   {"ember-record":1,"seed":7,"scene":0,"fixedDt":true,"version":"0.1.0","settings":{"udata":"..."}}
//   {"down":false,"held":false,"up":false,"pos":[0,0],"touches":[],"keys":[],"screen":[1080,1920]}
// "ember-record" is the format version (only kFormatVersion is read); "version" is the ember
// that wrote the file, kept for people and not checked. Reading refuses the whole file on
// the first fault; the error names the file and the 1-based line. "settings" holds the
// settings store as the run began (the player's saved progress), since the run depends on it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace ember {

struct RecordingHeader {
  uint64_t seed = 0;
  int scene = 0;
  bool fixedDt = true;  ///< the recorded run had a fixed delta time (a replay always has)
  std::string version;  ///< the ember version that wrote the file
  std::map<std::string, std::string> settings;  ///< the settings store's values as the run began
};

struct RunRecording {
  static constexpr int kFormatVersion = 1;

  RecordingHeader header;
  std::vector<InputFrame> frames;

  /// The header as one line, without the line end.
  static std::string headerJson(const RecordingHeader& header);
  /// Parses a whole file's text; on the first fault, nothing, and `error` is
  /// "<name>:<line>: what is wrong".
  static std::optional<RunRecording> parse(std::string_view text, const std::string& name, std::string& error);
  /// The longest line read: far more than a header with a full settings store or a frame of
  /// ten touches.
  static constexpr size_t kMaxLineBytes = 8u << 20;
  /// Reads and parses the regular file at `path`, as a stream, up to `maxFrames` frames (the
  /// rest is not read); errors as for parse(), or "<path>: cannot read", or "<path>: not a
  /// regular file ...".
  static std::optional<RunRecording> read(const std::string& path, std::string& error,
                                          uint64_t maxFrames = UINT64_MAX);
};

}  // namespace ember
