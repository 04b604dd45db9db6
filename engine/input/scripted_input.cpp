/*
 * Events wait in a map from frame number to a list, and next() plays the list of the requested
 * frame through apply() into the frame builder, which then delivers the frame. tap(), drag() and
 * swipe() are made of the single-event methods, so their events mix with others on the same frame
 * in the order of adding. The last pointer and finger positions are remembered as events play,
 * because release events carry none.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

namespace ember {

ScriptedInput::ScriptedInput(int screenWidth, int screenHeight) { builder_.setScreenSize(screenWidth, screenHeight); }

void ScriptedInput::add(uint64_t frame, Event event) { script_[frame].push_back(event); }

void ScriptedInput::press(uint64_t frame, const glm::vec2& p) { add(frame, {Kind::Press, p}); }
void ScriptedInput::moveTo(uint64_t frame, const glm::vec2& p) { add(frame, {Kind::Move, p}); }
void ScriptedInput::release(uint64_t frame) { add(frame, {Kind::Release}); }
void ScriptedInput::key(uint64_t frame, Key k) { add(frame, {Kind::Key, {}, static_cast<int>(k)}); }
void ScriptedInput::touchPress(uint64_t frame, int id, const glm::vec2& p) { add(frame, {Kind::TouchPress, p, id}); }
void ScriptedInput::touchMove(uint64_t frame, int id, const glm::vec2& p) { add(frame, {Kind::TouchMove, p, id}); }
void ScriptedInput::touchRelease(uint64_t frame, int id) { add(frame, {Kind::TouchRelease, {}, id}); }
void ScriptedInput::resize(uint64_t frame, int w, int h) { add(frame, {Kind::Resize, {}, w, h}); }

void ScriptedInput::tap(uint64_t frame, const glm::vec2& position, int holdFrames) {
  press(frame, position);
  // A hold of 0 or less counts as 1, so the press and its release never fall on the same frame.
  release(frame + static_cast<uint64_t>(std::max(holdFrames, 1)));
}

void ScriptedInput::drag(uint64_t frame, const glm::vec2& from, const glm::vec2& to, int frames) {
  const int steps = std::max(frames, 1);
  press(frame, from);
  // With from (0,0), to (90,0) and 3 frames starting at frame 10, the press is on 10 and the moves
  // reach x = 30, 60 and 90 on frames 11, 12 and 13.
  for (int i = 1; i <= steps; ++i)
    moveTo(frame + static_cast<uint64_t>(i), from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
}

void ScriptedInput::swipe(uint64_t frame, const glm::vec2& from, const glm::vec2& to, int frames) {
  drag(frame, from, to, frames);
  // Uses the same lower limit as drag(), so the release comes after the last move: a 3-frame swipe
  // from frame 10 releases on 14.
  release(frame + static_cast<uint64_t>(std::max(frames, 1)) + 1);
}

uint64_t ScriptedInput::lastScriptedFrame() const { return script_.empty() ? 0 : script_.rbegin()->first; }

void ScriptedInput::apply(const Event& e) {
  switch (e.kind) {
    case Kind::Press:
      pointer_ = e.position;
      builder_.pointerPress(pointer_);
      // The flag is read when the event plays, not when it is added, so changing it also affects
      // events already scheduled.
      if (touchDrivesPointer) builder_.touchPress(0, pointer_);
      break;
    case Kind::Move:
      pointer_ = e.position;
      builder_.pointerMove(pointer_);
      if (touchDrivesPointer) builder_.touchMove(0, pointer_);
      break;
    case Kind::Release:
      builder_.pointerRelease(pointer_);
      if (touchDrivesPointer) builder_.touchRelease(0, pointer_);
      break;
    case Kind::Key:
      builder_.keyPress(static_cast<Key>(e.id));
      break;
    case Kind::TouchPress:
      fingers_[e.id] = e.position;
      builder_.touchPress(e.id, e.position);
      break;
    case Kind::TouchMove:
      fingers_[e.id] = e.position;
      builder_.touchMove(e.id, e.position);
      break;
    case Kind::TouchRelease:
      builder_.touchRelease(e.id, fingers_[e.id]);
      break;
    case Kind::Resize:
      builder_.setScreenSize(e.id, e.height);
      break;
  }
}

InputFrame ScriptedInput::next(uint64_t frame) {
  // An event added for a frame at or before the last one played is never applied: the next call
  // erases everything up to its own frame.
  auto it = script_.find(frame);
  if (it != script_.end())
    for (const Event& e : it->second) apply(e);
  // Played frames are never asked for again; dropping them keeps a long run's script small.
  script_.erase(script_.begin(), script_.upper_bound(frame));
  return builder_.finish();
}

}  // namespace ember
