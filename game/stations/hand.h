#pragma once
// The fan hand: comes into view, waits for an upward swipe (a held pointer that rises more
// than 50 px between held frames), sets the animator's "Swipe" trigger, and when the fan
// animation's end event calls HandSwipeDone it reports fanIsDone and leaves. It starts out
// of view, (3, 3, 3) away from where the scene places it.
#include <functional>

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"

namespace ember::game {

class Hand : public Component {
 private:
  /// World position in view: where the scene places the hand.
  glm::vec3 firstPos{0.0f};
  /// World position out of view: firstPos + (3, 3, 3).
  glm::vec3 secondPos{0.0f};
  Ref<Animator> handAnimator;
  bool isInputRunning = false;
  /// Pointer position (pixels) of the last held frame while waiting.
  glm::vec3 prevPos{0.0f};

 public:
  /// The fan animation has ended since the last Reset.
  bool fanIsDone = false;

  void awake() override;
  void start() override;
  void update() override;

  /// After `delay` seconds the hand moves in (about 0.7 s); on arrival `callback` runs once,
  /// then the hand waits for the swipe.
  void sendIntoScene(float delay, std::function<void()> callback);
  /// After `delay` seconds the hand moves out of view.
  void sendOutOfScene(float delay);
  /// Called by the fan animation's end event.
  void HandSwipeDone();
  /// Flags and pointer memory cleared, animation back to "Idle"; the hand is not moved.
  void Reset();

 private:
  /// Each step moves the hand the fraction e of its remaining way, e growing by the delta
  /// time up to 0.7, with no final snap. Starting a move ends the one under way.
  Routine moveToScene(float delay, glm::vec3 pos, std::function<void(bool)> isCompleted);
  void startMove(float delay, glm::vec3 pos, std::function<void(bool)> isCompleted);

  RoutineHandle move_;
};

}  // namespace ember::game
