#include "game/stations/match_box.h"

#include "game/stations/match.h"

namespace ember::game {

void MatchBox::start() { Reset(); }

void MatchBox::MoveInScene(std::function<void()> callback) { startRoutine(moveIn(std::move(callback))); }

Routine MatchBox::moveIn(std::function<void()> callback) {
  co_await nextFrame();
  if (Match* m = match.get()) m->isReadyToFire = true;
  if (callback) callback();
}

void MatchBox::MoveOutScene() {
  if (Match* m = match.get()) m->isReadyToFire = false;
}

void MatchBox::Reset() {
  if (Match* m = match.get()) m->Reset();
}

bool MatchBox::IsMatchStartedFire() const {
  const Match* m = match.get();
  return m && m->fireStarted;
}

}  // namespace ember::game
