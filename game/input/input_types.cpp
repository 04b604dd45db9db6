#include "engine/data/registry.h"
#include "game/input/input_manager.h"

namespace ember::game {

void registerInputTypes(Registry& registry) {
  registry.component<InputManager>("InputManager").field("debugWithArrowKeys", &InputManager::debugWithArrowKeys);
}

}  // namespace ember::game
