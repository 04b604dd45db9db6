#pragma once
// An InputSource that hands out recorded frames verbatim: frame 1 gets the first recorded
// frame, and so on. Past the end of the recording the pointer is up, nothing is touched or
// pressed, and the screen keeps the last recorded size.
#include <vector>

#include "engine/input/input.h"

namespace ember {

class ReplayInput final : public InputSource {
 public:
  explicit ReplayInput(std::vector<InputFrame> frames) : frames_(std::move(frames)) {}

  size_t frameCount() const { return frames_.size(); }
  /// Every recorded frame has been handed out.
  bool finished(uint64_t frame) const { return frame > frames_.size(); }

  InputFrame next(uint64_t frame) override;

 private:
  std::vector<InputFrame> frames_;
};

}  // namespace ember
