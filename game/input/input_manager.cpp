#include "game/input/input_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"

namespace ember::game {

Ref<InputManager> InputManager::instance;

void InputManager::awake() {
  InputManager* current = instance.get();
  if (current && current != this && !current->gameObject().destroyPending()) {
    destroy(gameObject());
    return;
  }
  instance = Ref<InputManager>(this);
}

void InputManager::update() {
  swipedRight = swipedLeft = swipedUp = swipedDown = false;

  const InputFrame& input = Input::frame();
  // A lifted pointer or a new press ends the spent one (a press spent in this very frame, by a
  // station that ran before this, stays spent).
  if ((!input.pointerHeld || input.pointerDown) && spentFrame_ != Time::frameCount()) gestureSpent_ = false;
  if (!input.touches.empty()) {
    const Touch& touch = input.touches.front();
    if (touch.phase == TouchPhase::Began) SetStartParameters(touch.position);
    if (touch.phase == TouchPhase::Moved) swipeDelta = touch.deltaPosition;
    if (touch.phase == TouchPhase::Ended && !releaseTest(touch.position)) return;
  }

  if (input.pointerDown) {
    SetStartParameters(input.pointerPosition);
    deltaPosEnd = input.pointerPosition;
  }
  if (input.pointerHeld) {
    deltaPosStart = input.pointerPosition;
    CalculateSwipeDelta();
    deltaPosStart = input.pointerPosition;
    deltaPosEnd = input.pointerPosition;
  }
  if (input.pointerUp && !releaseTest(input.pointerPosition)) return;

  if (debugWithArrowKeys) {
    if (input.keyDown(Key::Down)) swipedDown = true;
    if (input.keyDown(Key::Up)) swipedUp = true;
    if (input.keyDown(Key::Right)) swipedRight = true;
    if (input.keyDown(Key::Left)) swipedLeft = true;
  }
}

void InputManager::spendGesture() {
  gestureSpent_ = true;
  spentFrame_ = Time::frameCount();
}

bool InputManager::gestureSpent() const {
  if (!gestureSpent_ || !Input::pointerHeld()) return false;
  return !Input::pointerDown() || spentFrame_ == Time::frameCount();
}

bool InputManager::currentGestureSpent() {
  const InputManager* input = instance.get();
  return input && input->gestureSpent();
}

void InputManager::spendCurrentGesture() {
  if (InputManager* input = instance.get()) input->spendGesture();
}

bool InputManager::releaseTest(glm::vec2 position) {
  ResetDeltaParameters();
  if (Time::time() - startTime > MAX_SWIPE_TIME) return false;
  SetEndParameters(position);
  if (std::sqrt(swipe.x * swipe.x + swipe.y * swipe.y) < MIN_SWIPE_DISTANCE) return false;
  CalculateSwipeResult();
  return true;
}

glm::vec2 InputManager::toWidthUnits(glm::vec2 pixels) const {
  const auto width = static_cast<float>(Input::screenWidth());
  return pixels / width;
}

void InputManager::SetStartParameters(glm::vec2 touchPos) {
  startPos = toWidthUnits(touchPos);
  startTime = Time::time();
}

void InputManager::SetEndParameters(glm::vec2 touchPos) {
  endPos = toWidthUnits(touchPos);
  swipe = endPos - startPos;
}

void InputManager::ResetDeltaParameters() {
  deltaPosStart = glm::vec2(0.0f);
  deltaPosEnd = glm::vec2(0.0f);
  swipeDelta = glm::vec2(0.0f);
}

void InputManager::CalculateSwipeDelta() { swipeDelta = glm::abs(deltaPosEnd - deltaPosStart); }

void InputManager::CalculateSwipeResult() {
  if (std::fabs(swipe.x) > std::fabs(swipe.y)) {
    if (swipe.x > 0.0f)
      swipedRight = true;
    else
      swipedLeft = true;
  } else if (swipe.y > 0.0f) {
    swipedUp = true;
  } else {
    swipedDown = true;
  }
}

void InputManager::DebugSwipes() const {
  if (swipedLeft) Log::debug("Swiped left.");
  if (swipedRight) Log::debug("Swiped right.");
  if (swipedDown) Log::debug("Swiped down.");
  if (swipedUp) Log::debug("Swiped up.");
}

}  // namespace ember::game
