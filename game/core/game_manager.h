#pragma once
// The single keeper of the player's progress in a game scene, reached through `instance`.
// A second GameManager destroys its own object; the first stays.
#include <cstdint>

#include "engine/scene/component.h"
#include "game/core/player_data.h"

namespace ember::game {

class GameManager : public Component {
 public:
  /// Scenes in the build, the start-up scene included.
  static constexpr int32_t levelCount = 4;

  PlayerData playerData;

  static Ref<GameManager> instance;

  void awake() override;

  /// Advances the level index; runs before LevelManager::NextLevel for the next entry to play.
  void NextLevel();
};

}  // namespace ember::game
