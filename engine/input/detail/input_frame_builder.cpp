#include "engine/input/detail/input_frame_builder.h"

#include <algorithm>

namespace ember {

void InputFrameBuilder::setScreenSize(int width, int height) {
  frame_.screenWidth = width;
  frame_.screenHeight = height;
}

namespace {
/// Events kept for later frames at most: past it, new presses are dropped (their releases then
/// find the button up and change nothing), so a stalled game never replays a long backlog.
constexpr size_t kMaxWaiting = 32;
}  // namespace

void InputFrameBuilder::pointerPress(const glm::vec2& position) { queue({PointerEvent::Kind::press, position}); }

void InputFrameBuilder::pointerMove(const glm::vec2& position) { queue({PointerEvent::Kind::move, position}); }

void InputFrameBuilder::pointerRelease(const glm::vec2& position) { queue({PointerEvent::Kind::release, position}); }

void InputFrameBuilder::queue(const PointerEvent& event) {
  if (waiting_.empty() && apply(event)) return;
  if (event.kind == PointerEvent::Kind::move && !waiting_.empty() && waiting_.back().kind == PointerEvent::Kind::move) {
    waiting_.back() = event;
    return;
  }
  if (event.kind == PointerEvent::Kind::press && waiting_.size() >= kMaxWaiting) return;
  waiting_.push_back(event);
}

void InputFrameBuilder::applyQueued() {
  while (!waiting_.empty() && apply(waiting_.front())) waiting_.pop_front();
}

bool InputFrameBuilder::apply(const PointerEvent& event) {
  // After this frame's release the pointer stays where it was let go, and the button stays up.
  if (releaseDeferred_ || releasedThisFrame_) return false;
  const glm::vec2& position = event.position;
  switch (event.kind) {
    case PointerEvent::Kind::press:
      frame_.pointerPosition = position;
      if (!held_) {
        held_ = true;
        pressedThisFrame_ = true;
      }
      return true;
    case PointerEvent::Kind::move:
      frame_.pointerPosition = position;
      return true;
    case PointerEvent::Kind::release:
      if (!held_) return true;
      frame_.pointerPosition = position;
      if (pressedThisFrame_) {
        releaseDeferred_ = true;
        deferredReleasePosition_ = position;
        return true;
      }
      held_ = false;
      releasedThisFrame_ = true;
      return true;
  }
  return true;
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
  applyQueued();
  return out;
}

}  // namespace ember
