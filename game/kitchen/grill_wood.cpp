#include "game/kitchen/grill_wood.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/single_instance.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/grill_food.h"

namespace ember::game {

Ref<GrillWood> GrillWood::instance;

void GrillWood::awake() { claimSingleInstance(instance, *this); }

void GrillWood::start() {
  startPosition = transform().position();
  startRotation = transform().rotation();
}

bool GrillWood::CheckIfWoodEmpty() {
  isGrillWoodEmpty = true;
  for (const auto& point : foodPlacementPoints) {
    if (point && !point->isEmpty) {
      isGrillWoodEmpty = false;
      break;
    }
  }
  return isGrillWoodEmpty;
}

void GrillWood::EnableInputsOnFoods() {
  for (const auto& point : foodPlacementPoints)
    if (point && point->food) point->food->startInputSystem();
}

void GrillWood::DisableInputsOnFoods() {
  for (const auto& point : foodPlacementPoints)
    if (point && point->food) point->food->stopInputSystem();
}

void GrillWood::MoveToProductPickPoint() {
  GameObject* target = productPickPoint.get();
  if (!target) {
    Log::error("GrillWood '" + gameObject().path() + "': productPickPoint is not set; author it in the scene");
    return;
  }
  startRoutine(moveToPose(0.0f, target->transform().position(), target->transform().rotation()));
}

void GrillWood::MoveToGrillPoint(float delay) { startRoutine(moveToPose(delay, startPosition, startRotation)); }

// The approach move: from wherever the board is, with a factor that grows with time, ending
// on the time alone without a final snap. A slow frame counts as several 1/60 s steps, so the
// board stands in the same place in front of the fridge whatever the frame rate.
Routine GrillWood::moveToPose(float delay, glm::vec3 targetPosition, glm::quat targetRotation) {
  if (delay > 0.0f) co_await seconds(delay);
  float t = 0.0f;
  while (t < 0.7f) {
    const float share = math::approachShare(t, Time::deltaTime());
    transform().setPosition(math::lerpClamped(transform().position(), targetPosition, share));
    transform().setRotation(math::nlerp(transform().rotation(), targetRotation, share));
    t += Time::deltaTime();
    co_await nextFrame();
  }
}

void GrillWood::RemoveFoodsOnWood() {
  for (const auto& point : foodPlacementPoints)
    if (point) point->ResetPlacementPoint();
}

std::vector<FoodType> GrillWood::GetFoodsOnWood() const {
  std::vector<FoodType> types;
  for (const auto& point : foodPlacementPoints)
    if (point)
      if (const GrillFood* food = point->food.get()) types.push_back(food->foodType);
  return types;
}

void GrillWood::showBoardFull(const glm::vec3& at) {
  GameObject* note = fullNote.get();
  if (!note) return;
  note->transform().setPosition(at + glm::vec3(0.0f, 0.12f, 0.0f));
  note->setActive(true);
  stopRoutine(fullNoteRoutine_);
  fullNoteRoutine_ = startRoutine(hideFullNote());
}

Routine GrillWood::hideFullNote() {
  co_await seconds(fullNoteSeconds);
  if (GameObject* note = fullNote.get()) note->setActive(false);
}

FoodPlacementPoint* GrillWood::GetStartingPlacementPoint() const {
  return foodPlacementPoints.size() > 1 ? foodPlacementPoints[1].get() : nullptr;
}

}  // namespace ember::game
