#include "engine/data/registry.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/plate.h"

namespace ember::game {

void registerFoodTypes(Registry& registry) {
  registry.component<FoodPlacementPoint>("FoodPlacementPoint");
  registry.component<Plate>("Plate");
  registry.component<GrillFood>("GrillFood");
}

}  // namespace ember::game
