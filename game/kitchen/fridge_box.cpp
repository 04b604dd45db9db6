#include "game/kitchen/fridge_box.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/scene/game_object.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/grill_food.h"

namespace ember::game {

namespace {
/// The approach move ends on time alone, without a final snap.
constexpr float kMoveTime = 0.7f;
constexpr double kFillInterval = 0.1;

/// A checked FoodType value as authored: its registered name or its number.
FoodType authoredFoodType(const Json& value) {
  if (value.is_number_integer()) return static_cast<FoodType>(value.get<int>());
  if (!value.is_string()) return FoodType::none;
  return valueIn(foodTypeNames, value.get<std::string>()).value_or(FoodType::none);
}
}  // namespace

void FridgeBox::start() {
  boxCollider = Ref<BoxCollider>(getComponent<BoxCollider>());
  startPosition = transform().localPosition();
  startRotation = transform().rotation();
  DisableFoodInputListeners();
}

void FridgeBox::MoveToTargetPoint(const Ref<GameObject>& target) {
  const GameObject* point = target.get();
  if (!point) {
    Log::error("FridgeBox '" + gameObject().path() + "': MoveToTargetPoint needs a target object; pass the fridge's selectedPoint");
    return;
  }
  Audio::play("boxSlide");
  stopRoutine(returnMove);
  forwardMove = startRoutine(moveForward(point->transform().localPosition(), point->transform().rotation()));
}

void FridgeBox::GoBack() {
  Audio::play("boxSlide", 0.7f, 0.85f);
  ToggleColliderStatus(false);
  DisableFoodInputListeners();
  stopRoutine(forwardMove);
  returnMove = startRoutine(moveBack());
}

// A slow frame counts as several 1/60 s steps, so a box let go at a low frame rate still ends
// back in its place.
void FridgeBox::approachStep(const glm::vec3& targetPosition, const glm::quat& targetRotation, float t) {
  const float share = math::approachShare(t, Time::deltaTime());
  transform().setLocalPosition(math::lerpClamped(transform().localPosition(), targetPosition, share));
  transform().setRotation(math::nlerp(transform().rotation(), targetRotation, share));
}

Routine FridgeBox::moveForward(glm::vec3 targetPosition, glm::quat targetRotation) {
  float t = 0.0f;
  while (t < kMoveTime) {
    approachStep(targetPosition, targetRotation, t);
    t += Time::deltaTime();
    co_await nextFrame();
  }
  // The unlock button itself was shown by the fridge at the tap.
  if (isLocked)
    Log::debug("Enable unlock button here.");
  else
    EnableFoodInputListeners();
}

Routine FridgeBox::moveBack() {
  float t = 0.0f;
  while (t < kMoveTime) {
    approachStep(startPosition, startRotation, t);
    t += Time::deltaTime();
    co_await nextFrame();
  }
  ToggleColliderStatus(true);
  Log::debug("Fridge box moved to start point.");
}

FoodType FridgeBox::FridgeBoxFoodType() const {
  const PrefabAsset* prefab = productTemplate.asset();
  if (!prefab) {
    Log::error("FridgeBox '" + gameObject().path() + "': productTemplate is not set; author it with a product prefab");
    return FoodType::none;
  }
  // The template was checked when it loaded, so its authored value stands as written.
  for (const ComponentBlueprint& component : prefab->root().components) {
    const auto probe = component.type->create();
    const auto* food = dynamic_cast<const GrillFood*>(probe.get());
    if (!food) continue;
    for (const FieldValue& field : component.fields)
      if (field.name == "foodType") return authoredFoodType(field.value);
    return food->foodType;
  }
  return FoodType::none;
}

void FridgeBox::EnableFoodInputListeners() {
  for (const auto& point : fppList)
    if (point)
      if (GrillFood* food = point->food.get()) food->startInputSystem();
}

void FridgeBox::DisableFoodInputListeners() {
  for (const auto& point : fppList)
    if (point) point->DisableInputOnFood();
}

int32_t FridgeBox::GetProductCount() const {
  int32_t count = 0;
  for (const auto& point : fppList)
    if (point && !point->isEmpty) ++count;
  return count;
}

void FridgeBox::UnlockBox() {
  isLocked = false;
  if (GameObject* lock = lockObject.get()) lock->setActive(false);
}

void FridgeBox::FillBox() { startRoutine(fill()); }

// Each new product takes its slot by itself before its first frame; the routine never writes
// the slot.
Routine FridgeBox::fill() {
  for (size_t i = 0; i < fppList.size(); ++i) {
    FoodPlacementPoint* point = fppList[i].get();
    if (!point || !point->isEmpty) continue;
    GameObject* product = productTemplate.instantiate(&point->transform());
    if (!product) continue;
    product->transform().setLocalPosition(glm::vec3(0.0f));
    if (const GameObject* guide = point->foodRotationGuide.get())
      product->transform().setLocalEulerAngles(guide->transform().localEulerAngles());
    if (GrillFood* food = product->getComponent<GrillFood>()) {
      food->startInputSystem();
      startRoutine(food->SmallScale());
    }
    co_await seconds(kFillInterval);
  }
}

void FridgeBox::SetLockStatus(bool status) { isLocked = status; }

void FridgeBox::ToggleColliderStatus(bool status) {
  if (BoxCollider* collider = boxCollider.get()) collider->setEnabled(status);
}

}  // namespace ember::game
