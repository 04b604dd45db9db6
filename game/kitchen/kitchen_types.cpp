#include "engine/data/registry.h"
#include "game/kitchen/fridge.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_wood.h"

namespace ember::game {

void registerKitchenTypes(Registry& registry) {
  registry.component<GrillWood>("GrillWood");
  registry.component<Grid>("Grid");
  registry.component<Grill>("Grill");
  registry.component<Fridge>("Fridge");
}

}  // namespace ember::game
