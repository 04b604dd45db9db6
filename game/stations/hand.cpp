#include "game/stations/hand.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/input/input_manager.h"

namespace ember::game {

void Hand::awake() { handAnimator = gameObject().getComponent<Animator>(); }

void Hand::start() {
  firstPos = transform().position();
  transform().translate(glm::vec3(3.0f));
  secondPos = transform().position();
}

void Hand::update() {
  // The press that struck the match, still held, does not fan the fire too.
  if (!isInputRunning || !Input::pointerHeld() || InputManager::currentGestureSpent()) return;
  const glm::vec3 pointer = Input::pointerPosition3();
  if (pointer.y - prevPos.y > 50.0f) {
    handAnimator->setTrigger("Swipe");
    InputManager::spendCurrentGesture();
    Audio::play("fanWhoosh");
    isInputRunning = false;
  }
  prevPos = pointer;
}

void Hand::sendIntoScene(float delay, std::function<void()> callback) {
  startMove(delay, firstPos, [this, callback = std::move(callback)](bool) {
    if (callback) callback();
    isInputRunning = true;
  });
}

void Hand::sendOutOfScene(float delay) {
  startMove(delay, secondPos, [](bool) {});
}

void Hand::startMove(float delay, glm::vec3 pos, std::function<void(bool)> isCompleted) {
  // A stopped move never calls isCompleted, so a hand sent out early does not arm the swipe.
  stopRoutine(move_);
  move_ = startRoutine(moveToScene(delay, pos, std::move(isCompleted)));
}

Routine Hand::moveToScene(float delay, glm::vec3 pos, std::function<void(bool)> isCompleted) {
  co_await seconds(delay);
  float e = 0.0f;
  do {
    // A slow frame counts as its 1/60 s steps, so the hand waits where it does at 60 frames a
    // second instead of short of it (off a narrow screen's edge at a few frames a second).
    const glm::vec3 p = transform().position();
    transform().setPosition(p + (pos - p) * math::approachShare(e, Time::deltaTime()));
    e += Time::deltaTime();
    co_await endOfFrame();
  } while (e < 0.7f);
  isCompleted(true);
}

void Hand::HandSwipeDone() {
  sendOutOfScene(0.0f);
  fanIsDone = true;
}

void Hand::Reset() {
  isInputRunning = false;
  fanIsDone = false;
  prevPos = glm::vec3(0.0f);
  handAnimator->resetTrigger("Swipe");
  handAnimator->play("Idle");
}

}  // namespace ember::game
