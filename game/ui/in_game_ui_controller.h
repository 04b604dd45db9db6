#pragma once
// The in-game overlay: the money label, the recipe panel, the pick-complete, refill and unlock
// controls and the four first-play hints. It holds no game logic: the level flow and the
// fridge show, hide and fill its elements. An element is shown when its object's own active
// flag is set; an element that is not set is skipped (nothing happens, queries answer false).
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/money_display.h"
#include "game/core/so_recepie.h"
#include "game/kitchen/fridge_controls.h"
#include "game/ui/ui_button_controller.h"

namespace ember::game {

class InGameUIController : public Component, public MoneyDisplay, public FridgeControls {
 public:
  Ref<Button> pickCompleteButton;
  Ref<UIButtonController> refillButton;
  Ref<UIButtonController> unlockBoxButton;
  /// The player's money.
  Ref<Text> moneyAmount;
  /// The recipe panel.
  Ref<GameObject> recepieParent;
  /// The picture of the current order inside the recipe panel.
  Ref<Image> recepieImage;
  Ref<GameObject> openPouchTutorial;
  Ref<GameObject> moveWoodsTutorial;
  Ref<GameObject> fireMatchTutorial;
  Ref<GameObject> handSwipeTutorial;

  /// The money label shows `amount` in decimal, "-" first when negative.
  void SetMoneyAmount(int32_t amount) override;
  /// The recipe picture shows the order's `recepieImage`.
  void SetRecepie(const RecepieRef& recepie);
  void EnableRecepie();
  void DisableRecepie();
  void EnablePickCompleteButton();
  void DisablePickCompleteButton() override;
  /// Sets the pick-complete control's active flag (not its interactable flag).
  void SetPickCompleteButtonInteractable(bool status);
  /// Writes the cost on the refill control, then shows it.
  void EnableRefillButton(int32_t refillCost) override;
  void DisableRefillButton() override;
  /// Writes the cost on the unlock control, then shows it.
  void EnableUnlockBoxButton(int32_t cost) override;
  void DisableUnlockBoxButton() override;
  bool IsRefillButtonActive() const override;
  bool IsUnlockButtonActive() const;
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
