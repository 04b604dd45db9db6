#include "game/kitchen/grill_food.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "game/kitchen/food_placement_point.h"

namespace ember::game {

void GrillFood::start() {
  Transform* parent = transform().parent();
  if (!parent) return;
  auto* slot = parent->gameObject().getComponent<FoodPlacementPoint>();
  if (!slot) return;
  currentPlacementPoint = Ref<FoodPlacementPoint>(slot);
  slot->food = Ref<GrillFood>(this);
  slot->isEmpty = false;
}

void GrillFood::startInputSystem() { isInputRunning = true; }

void GrillFood::stopInputSystem() { isInputRunning = false; }

Routine GrillFood::SmallScale() {
  const glm::vec3 start = transform().localScale();
  const glm::vec3 target = start + glm::vec3(0.2f);
  float t = 0.0f;
  do {
    t = std::min(1.0f, t + Time::deltaTime() / 0.15f);
    transform().setLocalScale(EaseOutBack(start, target, t));
    co_await nextFrame();
  } while (t < 1.0f);
  t = 0.0f;
  while (t < 1.0f) {
    t = std::min(1.0f, t + Time::deltaTime() / 0.15f);
    transform().setLocalScale(target + (start - target) * t);
    co_await nextFrame();
  }
}

glm::vec3 GrillFood::EaseInBack(const glm::vec3& start, const glm::vec3& end, float value) {
  return math::easeInBack(start, end, value);
}

glm::vec3 GrillFood::EaseOutBack(const glm::vec3& start, const glm::vec3& end, float value) {
  return math::easeOutBack(start, end, value);
}

}  // namespace ember::game
