#include "game/ui/in_game_ui_controller.h"

#include <string>

#include "engine/scene/game_object.h"

namespace ember::game {

namespace {

GameObject* objectOf(const Ref<GameObject>& element) { return element.get(); }
template <class C>
GameObject* objectOf(const Ref<C>& element) {
  C* c = element.get();
  return c ? &c->gameObject() : nullptr;
}

template <class R>
void show(const R& element, bool visible) {
  if (GameObject* o = objectOf(element)) o->setActive(visible);
}
template <class R>
bool shown(const R& element) {
  const GameObject* o = objectOf(element);
  return o && o->activeSelf();
}

}  // namespace

void InGameUIController::SetMoneyAmount(int32_t amount) {
  if (Text* label = moneyAmount.get()) label->text = std::to_string(amount);
}

void InGameUIController::SetRecepie(const RecepieRef& recepie) {
  if (Image* picture = recepieImage.get(); picture && recepie) picture->sprite = recepie->recepieImage;
}

void InGameUIController::EnableRecepie() { show(recepieParent, true); }
void InGameUIController::DisableRecepie() { show(recepieParent, false); }
void InGameUIController::EnablePickCompleteButton() { show(pickCompleteButton, true); }
void InGameUIController::DisablePickCompleteButton() { show(pickCompleteButton, false); }
void InGameUIController::SetPickCompleteButtonInteractable(bool status) { show(pickCompleteButton, status); }

void InGameUIController::EnableRefillButton(int32_t refillCost) {
  if (UIButtonController* control = refillButton.get()) control->SetCost(refillCost);
  show(refillButton, true);
}
void InGameUIController::DisableRefillButton() { show(refillButton, false); }

void InGameUIController::EnableUnlockBoxButton(int32_t cost) {
  if (UIButtonController* control = unlockBoxButton.get()) control->SetCost(cost);
  show(unlockBoxButton, true);
}
void InGameUIController::DisableUnlockBoxButton() { show(unlockBoxButton, false); }

bool InGameUIController::IsRefillButtonActive() const { return shown(refillButton); }
bool InGameUIController::IsUnlockButtonActive() const { return shown(unlockBoxButton); }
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
