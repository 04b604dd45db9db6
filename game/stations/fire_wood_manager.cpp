#include "game/stations/fire_wood_manager.h"

#include <algorithm>

#include "game/stations/fire_wood.h"

namespace ember::game {

void FireWoodManager::EnableWoodPicking() { inputRoutine = startRoutine(inputListener()); }

Routine FireWoodManager::inputListener() {
  for (;;) {
    CheckIfAllWoodsPlaced();
    co_await nextFrame();
  }
}

void FireWoodManager::CheckIfAllWoodsPlaced() {
  const bool allPlaced =
      std::all_of(fireWoods.begin(), fireWoods.end(), [](const Ref<FireWood>& w) { return !w || w->isPlaced; });
  if (!allPlaced) return;
  stopRoutine(inputRoutine);
  isAllWoodsPlaced = true;
}

void FireWoodManager::ResetFireWoodsForReFire(float delay) {
  isAllWoodsPlaced = false;
  for (const auto& wood : fireWoods)
    if (FireWood* w = wood.get()) w->startRoutine(w->scaleDownFireWood(delay));
}

bool FireWoodManager::isAllWoodsResetted() const {
  return std::none_of(fireWoods.begin(), fireWoods.end(), [](const Ref<FireWood>& w) { return w && w->isPlaced; });
}

}  // namespace ember::game
