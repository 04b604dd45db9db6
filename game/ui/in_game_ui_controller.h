#pragma once
// The in-game controls: the money label, pick-complete, refill and unlock controls, the recipe panel and the
// four tutorial hints. Each element is shown or hidden by its object's own active flag.
#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "game/core/so_recepie.h"

namespace ember::game {

class InGameUIController : public Component {
 public:
  Ref<GameObject> pickCompleteButton;
  Ref<GameObject> refillButton;
  Ref<GameObject> unlockBoxButton;
  Ref<GameObject> recepieParent;
  /// The picture the recipe panel shows, as an asset path.
  std::string recepieImage;
  Ref<GameObject> openPouchTutorial;
  Ref<GameObject> moveWoodsTutorial;
  Ref<GameObject> fireMatchTutorial;
  Ref<GameObject> handSwipeTutorial;
  /// What the money label shows: the money in decimal, "-" first when negative.
  std::string moneyText;
  /// What the refill and unlock controls' cost labels show.
  std::string refillCostText;
  std::string unlockBoxCostText;

  void SetMoneyAmount(int32_t amount);

  void SetRecepie(const RecepieRef& recepie);
  void EnableRecepie();
  void DisableRecepie();
  void EnablePickCompleteButton();
  void DisablePickCompleteButton();
  /// Writes the cost on the refill control, then shows it.
  void EnableRefillButton(int32_t refillCost);
  void DisableRefillButton();
  /// Writes the cost on the unlock control, then shows it.
  void EnableUnlockBoxButton(int32_t cost);
  void DisableUnlockBoxButton();
  bool IsRefillButtonActive() const;
  /// True while the pick-complete control is shown.
  bool IsNextButtonActive() const;

  void TogglePouchTutorial(bool status);
  void ToggleMoveWoodTutorial(bool status);
  void ToggleFireMatchTutorial(bool status);
  void ToggleHandSwipeTutorial(bool status);
  bool IsPouchTutorialEnabled() const;
  bool IsMoveWoodsTutorialEnabled() const;
  bool IsFireMatchTutorialEnabled() const;
  bool IsHandSwipeTutorialEnabled() const;
};

}  // namespace ember::game
