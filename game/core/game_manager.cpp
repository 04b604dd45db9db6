#include "game/core/game_manager.h"

#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace ember::game {

Ref<GameManager> GameManager::instance;

void GameManager::awake() {
  Time::setTargetFrameRate(60);
  GameManager* current = instance.get();
  if (current && current != this && !current->gameObject().destroyPending()) {
    destroy(gameObject());
    return;
  }
  instance = Ref<GameManager>(this);
}

void GameManager::NextLevel() { playerData.currentLevelIndex += 1; }

}  // namespace ember::game
