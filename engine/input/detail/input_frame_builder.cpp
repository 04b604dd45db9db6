#include "engine/input/detail/input_frame_builder.h"

#include <algorithm>

namespace ember {

void InputFrameBuilder::setScreenSize(int width, int height) {
  frame_.screenWidth = width;
  frame_.screenHeight = height;
}

void InputFrameBuilder::pointerPress(const glm::vec2& position) {
  frame_.pointerPosition = position;
  if (held_) return;
  held_ = true;
  pressedThisFrame_ = true;
}

void InputFrameBuilder::pointerMove(const glm::vec2& position) {
  if (releaseDeferred_) return;  // the pointer stays where it was released
  frame_.pointerPosition = position;
}

void InputFrameBuilder::pointerRelease(const glm::vec2& position) {
  if (!held_) return;
  if (pressedThisFrame_) {
    releaseDeferred_ = true;
    deferredReleasePosition_ = position;
    frame_.pointerPosition = position;
    return;
  }
  frame_.pointerPosition = position;
  held_ = false;
  releasedThisFrame_ = true;
}

InputFrameBuilder::TrackedTouch* InputFrameBuilder::findTouch(int fingerId) {
  for (auto& t : touches_)
    if (t.touch.fingerId == fingerId && !t.released && !t.releaseDeferred && !t.canceled) return &t;
  return nullptr;
}

void InputFrameBuilder::touchPress(int fingerId, const glm::vec2& position) {
  if (findTouch(fingerId)) return;
  TrackedTouch t;
  t.touch.fingerId = fingerId;
  t.touch.position = position;
  t.lastFramePosition = position;
  t.began = true;
  touches_.push_back(t);
}

void InputFrameBuilder::touchMove(int fingerId, const glm::vec2& position) {
  TrackedTouch* t = findTouch(fingerId);
  if (t) t->touch.position = position;
}

void InputFrameBuilder::touchRelease(int fingerId, const glm::vec2& position) {
  TrackedTouch* t = findTouch(fingerId);
  if (!t) return;
  t->touch.position = position;
  if (t->began)
    t->releaseDeferred = true;
  else
    t->released = true;
}

void InputFrameBuilder::touchCancel(int fingerId) {
  if (TrackedTouch* t = findTouch(fingerId)) t->canceled = true;
}

int InputFrameBuilder::activeTouchCount() const {
  return static_cast<int>(std::count_if(touches_.begin(), touches_.end(),
                                        [](const TrackedTouch& t) { return !t.released && !t.releaseDeferred && !t.canceled; }));
}

void InputFrameBuilder::keyPress(Key key) { frame_.pressKey(key); }

InputFrame InputFrameBuilder::finish() {
  InputFrame out = frame_;
  out.pointerDown = pressedThisFrame_;
  out.pointerHeld = held_;
  out.pointerUp = releasedThisFrame_;
  out.touches.clear();
  for (auto& t : touches_) {
    Touch touch = t.touch;
    touch.deltaPosition = t.began ? glm::vec2(0.0f) : touch.position - t.lastFramePosition;
    if (t.began)
      touch.phase = TouchPhase::Began;
    else if (t.canceled)
      touch.phase = TouchPhase::Canceled;
    else if (t.released)
      touch.phase = TouchPhase::Ended;
    else if (touch.deltaPosition != glm::vec2(0.0f))
      touch.phase = TouchPhase::Moved;
    else
      touch.phase = TouchPhase::Stationary;
    out.touches.push_back(touch);
  }

  // Start the next frame: drop what ended, carry deferred releases over.
  std::erase_if(touches_, [](const TrackedTouch& t) { return t.released || t.canceled; });
  for (auto& t : touches_) {
    t.lastFramePosition = t.touch.position;
    t.began = false;
    if (t.releaseDeferred) {
      t.releaseDeferred = false;
      t.released = true;
    }
  }
  pressedThisFrame_ = false;
  releasedThisFrame_ = false;
  if (releaseDeferred_) {
    releaseDeferred_ = false;
    held_ = false;
    releasedThisFrame_ = true;
    frame_.pointerPosition = deferredReleasePosition_;
  }
  frame_.keysDown = 0;
  return out;
}

}  // namespace ember
