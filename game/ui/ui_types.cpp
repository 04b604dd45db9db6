#include "engine/data/registry.h"
#include "game/ui/end_game_controller.h"
#include "game/ui/in_game_ui_controller.h"

namespace ember::game {

void registerUiTypes(Registry& registry) {
  registry.component<InGameUIController>("InGameUIController");
  registry.component<EndGameController>("EndGameController");
}

}  // namespace ember::game
