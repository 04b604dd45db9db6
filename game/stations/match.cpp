#include "game/stations/match.h"

namespace ember::game {

void Match::Reset() { fireStarted = false; }

}  // namespace ember::game
