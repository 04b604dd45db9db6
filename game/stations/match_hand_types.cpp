#include "engine/data/registry.h"
#include "game/stations/hand.h"
#include "game/stations/match.h"
#include "game/stations/match_box.h"

namespace ember::game {

void registerMatchAndHandTypes(Registry& registry) {
  registry.component<Match>("Match");
  registry.component<MatchBox>("MatchBox");
  registry.component<Hand>("Hand").method("HandSwipeDone", &Hand::HandSwipeDone);
}

}  // namespace ember::game
