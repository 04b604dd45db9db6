#include "game/kitchen/food_placement_point.h"

#include "engine/scene/game_object.h"
#include "game/kitchen/grill_food.h"

namespace ember::game {

void FoodPlacementPoint::ResetPlacementPoint() {
  isEmpty = true;
  if (GrillFood* f = food.get()) {
    destroy(f->gameObject());
    food.reset();
  }
}

void FoodPlacementPoint::DisableInputOnFood() {
  if (GrillFood* f = food.get()) f->stopInputSystem();
}

}  // namespace ember::game
