#include "game/stations/fire_wood_manager.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "game/input/input_manager.h"
#include "game/stations/fire_wood.h"

namespace ember::game {

const FireWood* FireWoodManager::pushedFireWood() const { return selectedFireWood.get(); }

void FireWoodManager::start() {
  hitDetector.emplace(ignoreLayer);
  cam = Camera::main();
  objectCollider = getComponent<Collider>();
}

void FireWoodManager::EnableWoodPicking() {
  if (objectCollider) objectCollider->setEnabled(true);
  inputRoutine = startRoutine(inputListener());
}

void FireWoodManager::DisableWoodPicking() {
  if (inputRoutine) stopRoutine(inputRoutine);
}

Routine FireWoodManager::inputListener() {
  for (;;) {
    if (FireWood* wood = selectedFireWood.get()) {
      if (Input::pointerUp() && !wood->isPlaced) wood->Reset();
      if (wood->isPlaced) InputManager::spendCurrentGesture();
      if (wood->isPlaced || !Input::pointerHeld()) {
        selectedFireWood.reset();
        CheckIfAllWoodsPlaced();
      } else {
        const InputManager* input = InputManager::instance.get();
        wood->MoveWood(input ? input->swipeDelta.y : 0.0f);
      }
    } else if (Input::pointerDown() && pressHitsPickArea()) {
      PickWood();
    }
    co_await nextFrame();
  }
}

bool FireWoodManager::pressHitsPickArea() {
  const Camera* camera = cam.get();
  if (!camera || !hitDetector) return false;
  return hitDetector->CastRay(*camera, Input::pointerPosition3()) && hitDetector->hitTransform == &gameObject();
}

void FireWoodManager::PickWood() {
  for (const Ref<FireWood>& wood : fireWoods)
    if (FireWood* w = wood.get(); w && !w->isPlaced) {
      selectedFireWood = w;
      w->Pick();
      return;
    }
}

void FireWoodManager::CheckIfAllWoodsPlaced() {
  const bool allPlaced =
      std::all_of(fireWoods.begin(), fireWoods.end(), [](const Ref<FireWood>& w) { return !w || w->isPlaced; });
  if (!allPlaced) return;
  stopRoutine(inputRoutine);
  if (objectCollider) objectCollider->setEnabled(false);
  isAllWoodsPlaced = true;
}

void FireWoodManager::ResetFireWoodsForReFire(float delay) {
  isAllWoodsPlaced = false;
  for (const Ref<FireWood>& wood : fireWoods)
    if (FireWood* w = wood.get()) w->startRoutine(w->scaleDownFireWood(delay));
}

bool FireWoodManager::isAllWoodsResetted() const {
  return std::none_of(fireWoods.begin(), fireWoods.end(), [](const Ref<FireWood>& w) { return w && w->isPlaced; });
}

}  // namespace ember::game
