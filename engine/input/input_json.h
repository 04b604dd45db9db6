#pragma once
// InputFrame as one line of JSON, for recording and replaying runs. A recording is a
// JSON-lines file: one object per frame, in frame order. All keys are always written and all
// are required on reading; an unknown key, a wrong type or a bad value makes the line fail
// with an error that names the key:
//   {"down":true,"held":true,"up":false,"pos":[540,960],
//    "touches":[{"id":0,"pos":[540,960],"delta":[0,0],"phase":"began"}],
//    "keys":["left"],"screen":[1080,1920]}
// Phases: "began" "moved" "stationary" "ended" "canceled"; keys: "up" "down" "left" "right"
// "escape" "space". Positions are written with enough digits to read back the same floats.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace ember {

class InputJson {
 public:
  /// One line, without the line end.
  static std::string toJson(const InputFrame& frame);
  /// The frame of one line; on failure, nothing, and `error` says what is wrong.
  static std::optional<InputFrame> fromJson(std::string_view line, std::string& error);

  /// Writes every frame as a line.
  static void writeLines(std::ostream& out, const std::vector<InputFrame>& frames);
  /// Reads every line (blank lines are refused too); on the first bad line, nothing, and
  /// `error` is "line N: ...".
  static std::optional<std::vector<InputFrame>> readLines(std::istream& in, std::string& error);
};

}  // namespace ember
