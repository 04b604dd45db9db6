#include "game/stations/hand.h"

namespace ember::game {

void Hand::sendIntoScene(float delay, std::function<void()> callback) {
  startRoutine(moveToScene(delay, std::move(callback)));
}

Routine Hand::moveToScene(float delay, std::function<void()> callback) {
  co_await seconds(delay);
  if (callback) callback();
  isInputRunning = true;
}

void Hand::HandSwipeDone() { fanIsDone = true; }

void Hand::Reset() {
  isInputRunning = false;
  fanIsDone = false;
}

}  // namespace ember::game
