#include "game/stations/fire_wood.h"

namespace ember::game {

void FireWood::Reset() { isPlaced = false; }

void FireWood::ReuseFirewood(float startDelay) { startRoutine(scaleDownFireWood(startDelay)); }

Routine FireWood::scaleDownFireWood(float startDelay) {
  co_await seconds(startDelay);
  Reset();
}

}  // namespace ember::game
