/*
 * Frame n is answered from index n - 1 with no cursor kept, so frames can be asked for again or
 * out of order.
 */
#include "engine/input/replay_input.h"

namespace ember {

InputFrame ReplayInput::next(uint64_t frame) {
  if (frame >= 1 && frame <= frames_.size()) return frames_[frame - 1];
  InputFrame idle;
  if (!frames_.empty()) {
    idle.pointerPosition = frames_.back().pointerPosition;
    idle.screenWidth = frames_.back().screenWidth;
    idle.screenHeight = frames_.back().screenHeight;
  }
  return idle;
}

}  // namespace ember
