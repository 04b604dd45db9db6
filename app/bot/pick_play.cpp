#include "app/bot/pick_play.h"

#include <algorithm>
#include <map>

#include "app/bot/control_tap.h"
#include "app/bot/cook_play.h"
#include "app/bot/finger.h"
#include "app/bot/plate_plan.h"
#include "app/bot/scene_view.h"
#include "game/core/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/fridge.h"
#include "game/kitchen/fridge_box.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"
#include "game/ui/in_game_ui_controller.h"

namespace ember::app {

using game::FoodType;
using game::FridgeBox;

namespace {

int32_t money() {
  const game::GameManager* gm = game::GameManager::instance.get();
  return gm ? gm->playerData.moneyAmount : 0;
}

std::vector<game::FoodPlacementPoint*> boardSlots(game::LevelManager& lm) {
  std::vector<game::FoodPlacementPoint*> out;
  if (game::GrillWood* board = lm.grillWoodManager.get())
    for (const auto& p : board->foodPlacementPoints)
      if (p) out.push_back(p.get());
  return out;
}

bool productsTakeInput(const FridgeBox& box) {
  for (const auto& slot : box.fppList)
    if (slot && slot->food && slot->food->isInputRunning) return true;
  return false;
}

}  // namespace

bool PickPlay::picking() {
  const game::LevelManager* lm = view_.levelManager();
  return lm && game::playerWorksAt(lm->currentLevelState, game::LevelStation::fridge);
}

game::Fridge* PickPlay::fridge() {
  game::LevelManager* lm = view_.levelManager();
  return lm ? lm->fridgeManager.get() : nullptr;
}

FridgeBox* PickPlay::boxFor(FoodType kind) {
  game::Fridge* f = fridge();
  if (!f) return nullptr;
  FridgeBox* lockedButAffordable = nullptr;
  for (const Ref<FridgeBox>& box : f->fridgeBoxes) {
    if (!box || box->FridgeBoxFoodType() != kind) continue;
    if (!box->isLocked) return box.get();
    if (!lockedButAffordable && money() >= box->unlockCost) lockedButAffordable = box.get();
  }
  return lockedButAffordable;
}

FoodType PickPlay::spareSideKind(const std::vector<FoodType>& order) {
  game::Fridge* f = fridge();
  if (!f) return FoodType::none;
  for (const Ref<FridgeBox>& box : f->fridgeBoxes) {
    if (!box) continue;
    const FoodType kind = box->FridgeBoxFoodType();
    if (view_.isSideKind(kind) && std::find(order.begin(), order.end(), kind) == order.end() && boxFor(kind) == box.get() &&
        (box->GetProductCount() > 0 || money() >= box->refillCost))
      return kind;
  }
  return FoodType::none;
}

BotTask PickPlay::pickProducts(const PlatePlan& plan) {
  if (game::LevelManager* lm = view_.levelManager(); lm && lm->grillWoodManager)
    co_await hands_.settle(Ref<GameObject>(&lm->grillWoodManager->gameObject()));
  // What the board still lacks, kind by kind.
  std::map<FoodType, int> lacking;
  for (FoodType kind : plan.picks) ++lacking[kind];
  if (game::LevelManager* lm = view_.levelManager())
    for (game::FoodPlacementPoint* slot : boardSlots(*lm))
      if (!slot->isEmpty && slot->food && lacking[slot->food->foodType] > 0) --lacking[slot->food->foodType];
  for (const auto& [kind, count] : lacking) {
    if (count <= 0 || !picking()) continue;
    if (FridgeBox* box = boxFor(kind)) co_await takeFromBox(Ref<FridgeBox>(box), kind, count);
  }
  // What the fridge could not give: a main food of another kind still earns more than none, and
  // the pick can be completed only with something on the board.
  const auto plannedMains =
      std::count_if(plan.picks.begin(), plan.picks.end(), [this](FoodType k) { return !view_.isSideKind(k); });
  for (auto missing = plannedMains - onBoard(true); missing > 0 && picking(); --missing) {
    const int before = onBoard(true);
    if (FridgeBox* box = substituteBox(true))
      co_await takeFromBox(Ref<FridgeBox>(box), box->FridgeBoxFoodType(), 1);
    if (onBoard(true) == before) break;
  }
  for (bool mainFood : {true, false}) {
    if (!picking() || onBoard(true) + onBoard(false) > 0) break;
    if (FridgeBox* box = substituteBox(mainFood))
      co_await takeFromBox(Ref<FridgeBox>(box), box->FridgeBoxFoodType(), 1);
  }
  if (game::Fridge* f = fridge(); f && f->selectedBox) co_await letBoxGo();
  for (int frame = 0; frame < 60 && picking() && !view_.shownButton("PickCompleted"); ++frame)
    co_await BotTask::frames(1);
  if (picking()) co_await tapControl(finger_, view_, "PickCompleted");
  co_await BotTask::frames(20);
}

int PickPlay::onBoard(bool mainFood) {
  int n = 0;
  if (game::LevelManager* lm = view_.levelManager())
    for (game::FoodPlacementPoint* slot : boardSlots(*lm))
      if (!slot->isEmpty && slot->food && view_.isSideKind(slot->food->foodType) != mainFood) ++n;
  return n;
}

FridgeBox* PickPlay::substituteBox(bool mainFood) {
  game::Fridge* f = fridge();
  if (!f) return nullptr;
  FridgeBox* paid = nullptr;
  for (const Ref<FridgeBox>& box : f->fridgeBoxes) {
    if (!box || view_.isSideKind(box->FridgeBoxFoodType()) == mainFood) continue;
    if (!box->isLocked && box->GetProductCount() > 0) return box.get();
    const int32_t cost = (box->isLocked ? box->unlockCost : 0) + (box->GetProductCount() > 0 ? 0 : box->refillCost);
    if (!paid && money() >= cost) paid = box.get();
  }
  return paid;
}

BotTask PickPlay::takeFromBox(Ref<FridgeBox> box, FoodType kind, int count) {
  co_await chooseBox(box);
  game::Fridge* f = fridge();
  if (!box || !f || f->selectedBox.get() != box.get()) co_return;
  // The box has arrived when its products take input; a locked one only shows its lock.
  for (int frame = 0; frame < 120 && box && !(box->isLocked ? frame >= 50 : productsTakeInput(*box)); ++frame)
    co_await BotTask::frames(1);
  if (box && box->isLocked) {
    if (money() < box->unlockCost) co_return;
    co_await tapControl(finger_, view_, "UnlockBox");
    if (!box || box->isLocked) co_return;
  }
  const game::InGameUIController* ui = view_.levelManager()->inGameUIController.get();
  if (box && ui && ui->IsRefillButtonActive() && money() >= box->refillCost) {
    co_await tapControl(finger_, view_, "RefillBox");
    // One product every 0.1 s; the pop takes 0.3 s more.
    co_await BotTask::frames(6 * static_cast<int>(box ? box->fppList.size() : 0) + 20);
  }
  for (int taken = 0; taken < count && box && picking(); ++taken) {
    Ref<game::GrillFood> product;
    for (const auto& slot : box->fppList)
      if (slot && !slot->isEmpty && slot->food && slot->food->foodType == kind && slot->food->isInputRunning) {
        product = slot->food;
        break;
      }
    Ref<game::FoodPlacementPoint> target;
    for (game::FoodPlacementPoint* slot : boardSlots(*view_.levelManager()))
      if (slot->isEmpty && (slot->foodType == FoodType::none || slot->foodType == kind)) {
        target = Ref<game::FoodPlacementPoint>(slot);
        break;
      }
    if (!product || !target) co_return;
    co_await hands_.carry(product, target);
    co_await BotTask::frames(10);
  }
}

BotTask PickPlay::chooseBox(Ref<FridgeBox> box) {
  if (game::Fridge* f = fridge(); f && f->selectedBox && f->selectedBox.get() != box.get()) co_await letBoxGo();
  for (int attempt = 0; attempt < 3 && box && picking(); ++attempt) {
    game::Fridge* f = fridge();
    if (!f || f->selectedBox.get() == box.get()) co_return;
    const BoxCollider* collider = box->boxCollider.get();
    const auto at = collider ? view_.screenPoint(*collider) : view_.screenPoint(box->gameObject());
    if (!at) co_return;
    co_await finger_.tap(*at);
    co_await BotTask::frames(10);
  }
}

BotTask PickPlay::letBoxGo() {
  game::Fridge* f = fridge();
  if (!f || !f->selectedBox) co_return;
  // A tap on nothing the fridge keeps a box for, and on no product, away from the controls.
  LayerMask avoid = f->selectionMask;
  if (game::LevelManager* lm = view_.levelManager())
    for (game::FoodPlacementPoint* slot : boardSlots(*lm))
      if (slot->food) avoid.bits |= slot->food->foodMask.bits;
  for (const Ref<FridgeBox>& box : f->fridgeBoxes)
    if (box)
      for (const auto& slot : box->fppList)
        if (slot && slot->food) avoid.bits |= slot->food->foodMask.bits;
  const glm::vec2 size = view_.screenSize();
  for (int row = 1; row < 10; ++row)
    for (int column = 1; column < 6; ++column) {
      const glm::vec2 p{size.x * static_cast<float>(column) / 6.0f, size.y * static_cast<float>(10 - row) / 10.0f};
      if (view_.overUi(p) || view_.rayHits(p + glm::vec2(0.0f, 10.0f), avoid) || view_.rayHits(p, avoid)) continue;
      co_await finger_.tap(p);
      co_await BotTask::frames(10);
      co_return;
    }
}


}  // namespace ember::app
