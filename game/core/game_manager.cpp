#include "game/core/game_manager.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/single_instance.h"
#include "game/core/save_load.h"

namespace ember::game {

namespace {
/// Money is a 32-bit int; overflow is undefined behaviour, so sums stop at the limits.
int32_t saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
}  // namespace

Ref<GameManager> GameManager::instance;

void GameManager::awake() {
  Time::setTargetFrameRate(60);
  claimSingleInstance(instance, *this);
  playerData = SaveLoad::LoadPlayer();
  UpdateMoneyOnUI();
}

void GameManager::SpendMoney(int32_t amount) { spendAndSave(amount, nullptr); }

void GameManager::SpendMoneyOnUnlock(int32_t cost, const std::string& boxID) {
  spendAndSave(cost, &boxID);
  AddUnlockBoxToPlayerData(boxID);
}

void GameManager::spendAndSave(int32_t amount, const std::string* boxBought) {
  Log::debug("Set ui money data after spending here.");
  playerData.moneyAmount = saturated(int64_t{playerData.moneyAmount} - amount);
  if (boxBought) {
    // The spend's save already holds the box, so no stop between the two saves can leave the
    // money gone and the box locked; the box's own save then writes the same text again.
    PlayerData withBox = playerData;
    withBox.unlockedFridgeBoxes.push_back(*boxBought);
    SaveLoad::SavePlayer(withBox);
  } else {
    SaveLoad::SavePlayer(playerData);
  }
  UpdateMoneyOnUI();
}

void GameManager::AddMoney(int32_t amount) {
  Log::debug("Set ui money data after earning here.");
  playerData.moneyAmount = saturated(int64_t{playerData.moneyAmount} + amount);
  SaveLoad::SavePlayer(playerData);
  UpdateMoneyOnUI();
}

void GameManager::AddUnlockBoxToPlayerData(const std::string& boxID) {
  playerData.unlockedFridgeBoxes.push_back(boxID);
  SaveLoad::SavePlayer(playerData);
}

void GameManager::UpdateMoneyOnUI() {
  MoneyDisplay* ui = gameUIController.get();
  if (!ui) {
    Log::error("GameManager: gameUIController is not set, so the money label is not updated; "
               "point it at the scene's InGameUIController");
    return;
  }
  ui->SetMoneyAmount(playerData.moneyAmount);
}

void GameManager::NextLevel() {
  if (playerData.currentLevelIndex < std::numeric_limits<int32_t>::max()) playerData.currentLevelIndex += 1;
  SaveLoad::SavePlayer(playerData);
}

}  // namespace ember::game
