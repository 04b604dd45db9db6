#include "engine/data/registry.h"
#include "game/stations/fire_wood.h"
#include "game/stations/fire_wood_manager.h"
#include "game/stations/hand.h"
#include "game/stations/match.h"
#include "game/stations/match_box.h"
#include "game/stations/pouch.h"

namespace ember::game {

void registerStationTypes(Registry& registry) {
  registry.component<Pouch>("Pouch");
  registry.component<FireWood>("FireWood");
  registry.component<FireWoodManager>("FireWoodManager");
  registry.component<Match>("Match");
  registry.component<MatchBox>("MatchBox");
  registry.component<Hand>("Hand").method("HandSwipeDone", &Hand::HandSwipeDone);
}

}  // namespace ember::game
