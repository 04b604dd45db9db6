#include "game/kitchen/grill_food.h"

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

}  // namespace ember::game
