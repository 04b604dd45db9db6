#pragma once
// Where the player is in the run of levels: the entry being played, whether this is the first
// play, and the two counters that decide when the fire is prepared anew.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/level.h"

namespace ember::game {

struct LevelRound {
  /// The fire is prepared anew when currentPlayedLevelCount reaches this value.
  int32_t refreshGrillOnEachlevel = 3;
  /// NextLevel calls since the fire was last prepared anew.
  int32_t currentPlayedLevelCount = 0;
  std::vector<Level> levels;
  Level currentLevel;
  /// Loaded with level index 0, and the fridge not visited since.
  bool firstPlay = false;

  /// This level prepares the fire anew.
  bool isRenewal() const { return currentPlayedLevelCount == refreshGrillOnEachlevel; }
  /// currentLevel becomes the entry at the non-negative remainder of the record's level index;
  /// an empty list writes an error line naming `owner` and keeps the entry.
  void chooseLevel(const std::string& owner);
  /// The fan has finished a renewal's fire: the count starts again.
  void renewalDone() {
    if (isRenewal()) currentPlayedLevelCount = 0;
  }
};

/// The level index of the player's record; 0, with an error line, when the scene has no
/// GameManager.
int32_t storedLevelIndex();

}  // namespace ember::game
