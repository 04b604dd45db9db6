#include "game/register.h"

namespace ember::game {

void registerGameTypes() {}

}  // namespace ember::game
