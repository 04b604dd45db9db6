#pragma once
// The player's stored progress; GameManager keeps the loaded copy.
#include <cstdint>
#include <string>
#include <vector>

namespace ember::game {

struct PlayerData {
  int32_t moneyAmount = 0;
  /// The level to play; the level list wraps it.
  int32_t currentLevelIndex = 0;
  /// fridgeBoxID of every unlocked box, in the order of unlocking.
  std::vector<std::string> unlockedFridgeBoxes = {"meatBox", "salmonBox", "pepperBox", "eggPlantBox"};
};

}  // namespace ember::game
