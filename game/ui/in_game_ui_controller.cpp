#include "game/ui/in_game_ui_controller.h"

#include "engine/scene/game_object.h"

namespace ember::game {

namespace {
void show(const Ref<GameObject>& element, bool visible) {
  if (GameObject* o = element.get()) o->setActive(visible);
}
bool shown(const Ref<GameObject>& element) {
  const GameObject* o = element.get();
  return o && o->activeSelf();
}
}  // namespace

void InGameUIController::SetRecepie(const RecepieRef& recepie) {
  if (recepie) recepieImage = recepie->recepieImage;
}

void InGameUIController::SetMoneyAmount(int32_t amount) { moneyText = std::to_string(amount); }

void InGameUIController::EnableRecepie() { show(recepieParent, true); }
void InGameUIController::DisableRecepie() { show(recepieParent, false); }
void InGameUIController::EnablePickCompleteButton() { show(pickCompleteButton, true); }
void InGameUIController::DisablePickCompleteButton() { show(pickCompleteButton, false); }
void InGameUIController::EnableRefillButton(int32_t refillCost) {
  refillCostText = std::to_string(refillCost);
  show(refillButton, true);
}
void InGameUIController::DisableRefillButton() { show(refillButton, false); }
void InGameUIController::EnableUnlockBoxButton(int32_t cost) {
  unlockBoxCostText = std::to_string(cost);
  show(unlockBoxButton, true);
}
void InGameUIController::DisableUnlockBoxButton() { show(unlockBoxButton, false); }
bool InGameUIController::IsRefillButtonActive() const { return shown(refillButton); }
bool InGameUIController::IsNextButtonActive() const { return shown(pickCompleteButton); }

void InGameUIController::TogglePouchTutorial(bool status) { show(openPouchTutorial, status); }
void InGameUIController::ToggleMoveWoodTutorial(bool status) { show(moveWoodsTutorial, status); }
void InGameUIController::ToggleFireMatchTutorial(bool status) { show(fireMatchTutorial, status); }
void InGameUIController::ToggleHandSwipeTutorial(bool status) { show(handSwipeTutorial, status); }
bool InGameUIController::IsPouchTutorialEnabled() const { return shown(openPouchTutorial); }
bool InGameUIController::IsMoveWoodsTutorialEnabled() const { return shown(moveWoodsTutorial); }
bool InGameUIController::IsFireMatchTutorialEnabled() const { return shown(fireMatchTutorial); }
bool InGameUIController::IsHandSwipeTutorialEnabled() const { return shown(handSwipeTutorial); }

}  // namespace ember::game
