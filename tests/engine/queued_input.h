#pragma once
// Input frames queued by a test, one per tick: the test says exactly what each frame holds.
#include <deque>

#include "engine/input/input.h"

namespace ember::test {

/// Plays the queued frames in order; an idle frame when the queue is empty.
class QueuedInput : public InputSource {
 public:
  std::deque<InputFrame> queue;
  InputFrame next(uint64_t) override {
    if (queue.empty()) return {};
    InputFrame f = queue.front();
    queue.pop_front();
    return f;
  }
};

}  // namespace ember::test
