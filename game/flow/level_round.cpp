/*
 * Picks the level to play by wrapping the player's stored index onto the level list.
 */
#include "game/flow/level_round.h"

#include "engine/core/log.h"
#include "game/core/game_manager.h"

namespace ember::game {

void LevelRound::chooseLevel(const std::string& owner) {
  if (levels.empty()) {
    Log::error("LevelManager '" + owner + "': the level list is empty; author at least one level");
    return;
  }
  const auto count = static_cast<int32_t>(levels.size());
  // The second remainder brings a negative index into range: with 5 levels, 7 gives 2, and -1
  // gives (-1 + 5) % 5 = 4.
  const int32_t index = ((storedLevelIndex() % count) + count) % count;
  currentLevel = levels[static_cast<size_t>(index)];
}

int32_t storedLevelIndex() {
  if (GameManager* manager = GameManager::instance.get()) return manager->playerData.currentLevelIndex;
  Log::error("LevelManager: no GameManager in the scene; level index 0 is used. Add a GameManager to the scene");
  return 0;
}

}  // namespace ember::game
