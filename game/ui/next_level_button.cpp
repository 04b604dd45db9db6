#include "game/ui/next_level_button.h"

#include <string>

#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "game/core/game_manager.h"

namespace ember::game {

void NextLevelButton::goNextLevel() {
  Log::debug(std::to_string(GameManager::levelCount));
  int next = (SceneManager::activeSceneBuildIndex() + 1) % GameManager::levelCount;
  if (next == 0) next = 1;
  SceneManager::loadScene(next);
}

}  // namespace ember::game
