#include "game/kitchen/grill.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/kitchen/grid.h"

namespace ember::game {

namespace {
void setActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->setActive(active);
}
}  // namespace

void Grill::OpenGrillGrid() {
  if (Grid* grid = currentGrid.get()) grid->Open();
}

void Grill::CloseGrillGrid() {
  if (Grid* grid = currentGrid.get()) grid->Close();
}

void Grill::startFire() {
  setActive(fireParticlesParent, true);
  setActive(smokeParticlesParent, false);
}

void Grill::stopFire() {
  Log::debug("grill fire is stopped here please add smoke particle to object.");
  setActive(fireParticlesParent, false);
  setActive(smokeParticlesParent, true);
}

void Grill::RemoveFoodsOnGrill() {
  if (Grid* grid = currentGrid.get()) grid->RemoveFoodsOnGrid();
}

bool Grill::IsGrillEmpty() {
  Grid* grid = currentGrid.get();
  return grid ? grid->CheckIfGridEmpty() : true;
}

}  // namespace ember::game
