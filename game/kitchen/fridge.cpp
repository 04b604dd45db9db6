#include "game/kitchen/fridge.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "game/core/game_manager.h"
#include "game/input/input_manager.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/fridge_box.h"
#include "game/kitchen/grill_food.h"

namespace ember::game {

namespace {
constexpr float kTapRayLength = 1000.0f;

/// Ember has no UI input dispatcher object; the canvas that takes the pointer stands in for it.
std::string uiDispatcherName(const World& world) {
  for (Component* c : world.components())
    if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->isActiveAndEnabled())
      return canvas->gameObject().name();
  return {};
}
}  // namespace

void Fridge::start() {
  mainCam = Ref<Camera>(Camera::main());
  if (!mainCam) Log::error("Fridge '" + gameObject().path() + "': no main camera before the first frame; taps cannot choose a box");
  SetBoxLockStatus();
}

void Fridge::SetRecepie(RecepieRef levelRecepie) { currentRecepie = std::move(levelRecepie); }

bool Fridge::runsInAuthoringTool() const { return Platform::runsInAuthoringTool(); }

bool Fridge::castTap(RaycastHit& hit) const {
  const Camera* cam = mainCam.get();
  if (!cam) return false;
  return Physics::raycast(cam->screenPointToRay(Input::pointerPosition3()), kTapRayLength, selectionMask, hit);
}

void Fridge::update() {
  if (!selectedBox) {
    // The press that chooses a box is not filtered for UI.
    if (Input::pointerDown()) chooseBox();
    return;
  }
  // A press that holds a product of the box is a drag: letting the box go would switch the held
  // product's input off before its drop, and it would hang where the finger left it.
  if (Input::pointerDown()) productHeldThisPress_ = false;
  if (holdsProduct()) productHeldThisPress_ = true;
  const InputManager* swipes = InputManager::instance.get();
  if (swipes && swipes->swipedUp && !productHeldThisPress_) {
    letBoxGo();
    return;
  }
  if (productHeldThisPress_ && Input::pointerDown()) return;
  if (runsInAuthoringTool()) {
    authoringToolTapOutside();
    return;
  }
  if (Input::pointerDown() && !Ui::pointerOverUI()) {
    RaycastHit hit;
    if (!castTap(hit)) letBoxGo();
  }
}

void Fridge::chooseBox() {
  RaycastHit hit;
  if (!castTap(hit)) return;
  auto chosen = std::find_if(fridgeBoxes.begin(), fridgeBoxes.end(), [&](const Ref<FridgeBox>& box) {
    return box && box->boxCollider && box->boxCollider.get() == hit.collider;
  });
  if (chosen == fridgeBoxes.end()) return;
  FridgeBox& box = **chosen;
  selectedBox = *chosen;
  productHeldThisPress_ = false;
  box.MoveToTargetPoint(selectedPoint);
  if (box.isLocked) {
    Log::debug("If you want to display unlock button on fridge script add it here.");
    if (FridgeControls* ui = inGameUIController.get()) ui->EnableUnlockBoxButton(box.unlockCost);
  } else {
    CheckIfFillNeeded();
  }
  DisableNonSelectedBoxCollider();
}

bool Fridge::holdsProduct() const {
  const FridgeBox* box = selectedBox.get();
  if (!box) return false;
  return std::any_of(box->fppList.begin(), box->fppList.end(), [](const Ref<FoodPlacementPoint>& slot) {
    const GrillFood* food = slot ? slot->food.get() : nullptr;
    return food && food->isPicked && food->isSelected;
  });
}

void Fridge::authoringToolTapOutside() {
  if (Input::pointerDown() && !Ui::pointerOverUI()) {
    RaycastHit hit;
    if (!castTap(hit))
      letBoxGo();
    else
      Log::debug("clicked object is " + hit.object->name());
    return;
  }
  Log::debug("Pointer ove ui object." + uiDispatcherName(world()));
}

void Fridge::letBoxGo() {
  SendBackSelectedBox();
  if (FridgeControls* ui = inGameUIController.get()) {
    ui->DisableRefillButton();
    ui->DisableUnlockBoxButton();
  }
}

void Fridge::SendBackSelectedBox() {
  EnableBoxCollidersWithoutSelected();
  if (FridgeBox* box = selectedBox.get()) {
    box->DisableFoodInputListeners();
    box->GoBack();
  }
  selectedBox.reset();
}

void Fridge::DisableNonSelectedBoxCollider() {
  for (const auto& box : fridgeBoxes)
    if (box && box != selectedBox) box->ToggleColliderStatus(false);
}

void Fridge::EnableBoxCollidersWithoutSelected() {
  for (const auto& box : fridgeBoxes)
    if (box && box != selectedBox) box->ToggleColliderStatus(true);
}

void Fridge::SetBoxLockStatus() {
  const GameManager* manager = GameManager::instance.get();
  if (!manager) {
    Log::error("Fridge '" + gameObject().path() + "': no GameManager before the first frame; the stored unlocked boxes stay locked");
    return;
  }
  const std::vector<std::string>& unlocked = manager->playerData.unlockedFridgeBoxes;
  for (const auto& box : fridgeBoxes)
    if (box && std::find(unlocked.begin(), unlocked.end(), box->fridgeBoxID) != unlocked.end()) box->UnlockBox();
}

// Only the products in the box count, not those already on the board; it runs at the moment
// a box is chosen.
void Fridge::CheckIfFillNeeded() {
  FridgeBox* box = selectedBox.get();
  FridgeControls* ui = inGameUIController.get();
  if (!box || !currentRecepie || !ui) return;
  const FoodType kind = box->FridgeBoxFoodType();
  const auto& order = currentRecepie->foodType;
  const auto needed = std::count(order.begin(), order.end(), kind);
  if (needed == 0 || ui->IsRefillButtonActive()) return;
  if (box->GetProductCount() >= needed) {
    Log::debug("?stenen yemek i\xEF\xBF\xBD" "erisinde yeteri kadar bu food mevcut.");
    return;
  }
  ui->DisablePickCompleteButton();
  ui->EnableRefillButton(box->refillCost);
}

void Fridge::UnlockBox() {
  FridgeBox* box = selectedBox.get();
  if (!box) return;
  GameManager* manager = GameManager::instance.get();
  if (!manager) {
    Log::error("Fridge '" + gameObject().path() + "': UnlockBox needs a GameManager in the scene");
    return;
  }
  const int32_t cost = box->unlockCost;
  if (manager->playerData.moneyAmount < cost) {
    Log::debug("Not enough money to unlock.");
    return;
  }
  Audio::play("unlock");
  manager->SpendMoneyOnUnlock(cost, box->fridgeBoxID);
  box->UnlockBox();
  box->EnableFoodInputListeners();
  if (FridgeControls* ui = inGameUIController.get()) ui->DisableUnlockBoxButton();
}

void Fridge::RefillBox() {
  FridgeBox* box = selectedBox.get();
  if (!box) return;
  GameManager* manager = GameManager::instance.get();
  if (!manager) {
    Log::error("Fridge '" + gameObject().path() + "': RefillBox needs a GameManager in the scene");
    return;
  }
  if (manager->playerData.moneyAmount < box->refillCost) {
    Log::debug("Not enough money to refill.");
    return;
  }
  if (FridgeControls* ui = inGameUIController.get()) ui->DisableRefillButton();
  Audio::play("coin");
  manager->SpendMoney(box->refillCost);
  box->FillBox();
}

}  // namespace ember::game
