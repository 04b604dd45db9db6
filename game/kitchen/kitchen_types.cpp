#include "engine/data/registry.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/fridge.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"
#include "game/kitchen/plate.h"

namespace ember::game {

void registerKitchenTypes(Registry& registry) {
  registry.component<FoodPlacementPoint>("FoodPlacementPoint");
  registry.component<Plate>("Plate");
  registry.component<GrillFood>("GrillFood");
  registry.component<GrillWood>("GrillWood");
  registry.component<Grid>("Grid");
  registry.component<Grill>("Grill");
  registry.component<Fridge>("Fridge");
}

}  // namespace ember::game
