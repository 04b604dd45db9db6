#include "engine/data/registry.h"
#include "game/stations/fire_wood.h"
#include "game/stations/fire_wood_manager.h"
#include "game/stations/pouch.h"

namespace ember::game {

void registerStationTypes(Registry& registry) {
  registry.component<Pouch>("Pouch");
  registry.component<FireWood>("FireWood");
  registry.component<FireWoodManager>("FireWoodManager");
}

}  // namespace ember::game
