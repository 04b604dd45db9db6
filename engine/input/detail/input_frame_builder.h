#pragma once
// Accumulates one frame's low-level pointer, touch and key events and turns them into an
// InputFrame. Both the SDL source and the scripted source feed one, so that they agree on
// what "down", "held" and "up" mean:
// - pointerHeld is true on every frame the button is down, including the frame it went down;
// - a release that arrives in the same frame as its press is carried to the next frame, so
//   every press is seen held for at least one frame (a quick click is never lost);
// - the button changes at most once each way in a frame: a press that comes after a release
//   in the same frame (a second tap while the game runs slowly) waits for a later frame, and
//   the pointer events after it wait with it, in order, so two quick taps are two taps;
// - touches keep the order in which they went down (the first touch is the oldest one still
//   present); deltaPosition is the movement since the previous frame; an ended or canceled
//   touch is reported for one frame and then removed.
#include <deque>
#include <vector>

#include "engine/input/input.h"

namespace ember {

class InputFrameBuilder {
 public:
  void setScreenSize(int width, int height);

  void pointerPress(const glm::vec2& position);
  void pointerMove(const glm::vec2& position);
  void pointerRelease(const glm::vec2& position);
  bool pointerIsHeld() const { return held_; }

  void touchPress(int fingerId, const glm::vec2& position);
  void touchMove(int fingerId, const glm::vec2& position);
  void touchRelease(int fingerId, const glm::vec2& position);
  void touchCancel(int fingerId);
  /// Fingers currently down (not yet released).
  int activeTouchCount() const;

  void keyPress(Key key);

  /// The frame built from the events since the last call; starts the next frame.
  InputFrame finish();

 private:
  struct PointerEvent {
    enum class Kind { press, move, release } kind;
    glm::vec2 position;
  };
  /// Queues the event behind any that wait, then applies what this frame can take.
  void queue(const PointerEvent& event);
  void applyQueued();
  /// Applies one event to this frame; false when it must wait for the next.
  bool apply(const PointerEvent& event);

  struct TrackedTouch {
    Touch touch;
    glm::vec2 lastFramePosition{0.0f};
    bool began = false;
    bool released = false;
    bool releaseDeferred = false;
    bool canceled = false;
  };
  TrackedTouch* findTouch(int fingerId);

  InputFrame frame_;
  bool held_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  bool releaseDeferred_ = false;
  glm::vec2 deferredReleasePosition_{0.0f};
  /// Pointer events for later frames, oldest first; consecutive moves are merged.
  std::deque<PointerEvent> waiting_;
  std::vector<TrackedTouch> touches_;
};

}  // namespace ember
