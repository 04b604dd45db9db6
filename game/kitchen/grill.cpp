#include "game/kitchen/grill.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/kitchen/grid.h"

namespace ember::game {

namespace {
// The fire sits under the whole cooking half: quiet, and it comes and goes gently.
constexpr float kFireGain = 0.35f;
constexpr float kFireFadeSeconds = 1.0f;

void setActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->setActive(active);
}
}  // namespace

std::string Grill::fireSoundKey() const { return "fire/" + std::to_string(id().index); }

void Grill::OpenGrillGrid() {
  if (Grid* grid = currentGrid.get()) grid->Open();
}

void Grill::CloseGrillGrid() {
  if (Grid* grid = currentGrid.get()) grid->Close();
}

void Grill::startFire() {
  Audio::loop("fireCrackle", fireSoundKey(), kFireGain, kFireFadeSeconds);
  setActive(fireParticlesParent, true);
  setActive(smokeParticlesParent, false);
}

void Grill::stopFire() {
  Log::debug("grill fire is stopped here please add smoke particle to object.");
  Audio::stopLoop(fireSoundKey(), kFireFadeSeconds);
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
