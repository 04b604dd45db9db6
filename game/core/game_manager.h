#pragma once
// The single keeper of the player's progress in a game scene, reached through `instance`.
// Every change goes through it, is saved at once and, for money, shown on the money label.
// When the store cannot write, play goes on with `playerData` as it is; the next save that
// works writes it whole.
// A second GameManager destroys its own object; the first stays.
#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "game/core/face_ref.h"
#include "game/core/money_display.h"
#include "game/core/player_data.h"

namespace ember::game {

class GameManager : public Component {
 public:
  /// Scenes in the build, the start-up scene included.
  static constexpr int32_t levelCount = 4;

  /// The controls whose money label shows the money (the in-game controls).
  FaceRef<MoneyDisplay> gameUIController;
  /// Loaded from the store when the component is created; other components read it directly.
  PlayerData playerData;

  static Ref<GameManager> instance;

  /// Sets the frame-rate target, claims `instance`, loads the record and shows the money.
  void awake() override;

  /// Lowers the money by `amount` (saturating at the 32-bit limits); callers check the cost first.
  void SpendMoney(int32_t amount);
  /// Raises the money by `amount`, which may be negative (saturating at the 32-bit limits).
  void AddMoney(int32_t amount);
  /// Appends `boxID` even when it is already unlocked.
  void AddUnlockBoxToPlayerData(const std::string& boxID);
  /// A box bought at the fridge: SpendMoney(cost) then AddUnlockBoxToPlayerData(boxID), with
  /// the same log lines and final record, except that the first save already holds the box.
  void SpendMoneyOnUnlock(int32_t cost, const std::string& boxID);
  void UpdateMoneyOnUI();
  /// Advances the level index (up to INT32_MAX); runs before LevelManager::NextLevel for the
  /// next entry to play.
  void NextLevel();

 private:
  /// SpendMoney's steps; the save also holds `boxBought` when one is given.
  void spendAndSave(int32_t amount, const std::string* boxBought);
};

}  // namespace ember::game
