#include "game/stations/pouch.h"

namespace ember::game {

void Pouch::start() { ResetPouch(); }

void Pouch::MoveOpenningPoint(float delay, std::function<void()> endCallBack) {
  startRoutine(moveOpenningPoint(delay, std::move(endCallBack)));
}

Routine Pouch::moveOpenningPoint(float delay, std::function<void()> endCallback) {
  co_await seconds(delay);
  if (endCallback) endCallback();
}

void Pouch::ResetPouch() {
  isPouchOutOfScene = false;
}

void Pouch::burnThemAll() {}

void Pouch::resetThemAllForRefire() { ResetPouch(); }

}  // namespace ember::game
