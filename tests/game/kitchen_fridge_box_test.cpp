#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "kitchen_fridge_scene.h"

using namespace ember;
using namespace ember::game;
using namespace ember::game::testing;

namespace {

const std::string kBackLine = "Fridge box moved to start point.";
const std::string kLockedArrivalLine = "Enable unlock button here.";

/// The product under a box slot (next to the slot's rotation guide).
GrillFood* productIn(const FoodPlacementPoint& slot) {
  for (Transform* child : slot.transform().children())
    if (auto* food = child->gameObject().getComponent<GrillFood>()) return food;
  return nullptr;
}

TEST(FridgeBox, SendingTheBoxBackDuringItsForwardMoveStopsItBeforeTheArrival) {
  ScopedCapture debug(LogChannel::Debug);
  FridgeScene s;
  FridgeBox& box = *s.meatBox;
  s.fill(box, 1, FoodType::meat);
  s.tick();
  ASSERT_FALSE(box.isLocked);
  box.MoveToTargetPoint(s.fridge->selectedPoint);
  s.idle(0.3);
  const glm::vec3 halfway = box.transform().localPosition();
  ASSERT_GT(glm::distance(halfway, glm::vec3(-2, 0, 0)), 0.01f);
  box.GoBack();
  EXPECT_FALSE(box.boxCollider->enabled());
  s.idle(0.6);
  EXPECT_TRUE(debug.lines().empty());  // still on its way back: no arrival of either move
  s.idle(0.2);
  EXPECT_FALSE(box.fppList[0]->food->isInputRunning);
  EXPECT_EQ(debug.lines(), std::vector<std::string>{kBackLine});
  EXPECT_TRUE(box.boxCollider->enabled());
  EXPECT_LT(glm::distance(box.transform().localPosition(), glm::vec3(-2, 0, 0)), 1e-3f);
}

TEST(FridgeBox, TheForwardMoveApproachesForAbout07SecondsWithoutASnap) {
  FridgeScene s;
  FridgeBox& box = *s.pepperBox;
  s.tick();
  const glm::vec3 target = s.fridge->selectedPoint->transform().localPosition();
  box.MoveToTargetPoint(s.fridge->selectedPoint);
  // The first step (t = 0) does not move it.
  EXPECT_EQ(box.transform().localPosition(), glm::vec3(2, 0, 0));
  const size_t running = s.engine.world().routines().runningCount();
  s.tick(41);  // t = 41/60 < 0.7: one more step to go
  EXPECT_EQ(s.engine.world().routines().runningCount(), running);
  const float left = glm::distance(box.transform().localPosition(), target);
  EXPECT_GT(left, 0.0f);
  EXPECT_LT(left, 1e-6f * glm::distance(glm::vec3(2, 0, 0), target) + 1e-6f);
  s.tick(2);
  EXPECT_EQ(s.engine.world().routines().runningCount(), running - 1);
}

// On a slow machine (five frames a second) a box let go still ends back in its place, and a
// chosen one in front of the fridge, as near as at 60 frames a second.
TEST(FridgeBox, TheMovesArriveAtFiveFramesASecond) {
  FridgeScene s({.fixedFrames = false});
  FridgeBox& box = *s.pepperBox;
  s.tick();
  const glm::vec3 rest = box.transform().localPosition();
  const glm::vec3 front = s.fridge->selectedPoint->transform().localPosition();
  box.MoveToTargetPoint(s.fridge->selectedPoint);
  s.tick(6, 0.2);
  EXPECT_LT(glm::distance(box.transform().localPosition(), front), 1e-4f);
  box.GoBack();
  s.tick(6, 0.2);
  EXPECT_LT(glm::distance(box.transform().localPosition(), rest), 1e-4f);
  EXPECT_TRUE(box.boxCollider->enabled());
}

TEST(FridgeBox, ALockedBoxArrivesWithTheLineAndItsProductsOff) {
  ScopedCapture debug(LogChannel::Debug);
  FridgeScene s({.unlocked = {}});
  FridgeBox& box = *s.meatBox;
  s.fill(box, 2, FoodType::meat);
  s.tick();
  box.MoveToTargetPoint(s.fridge->selectedPoint);
  s.idle(0.8);
  EXPECT_EQ(debug.count(kLockedArrivalLine), 1);
  EXPECT_FALSE(box.fppList[0]->food->isInputRunning);
  EXPECT_FALSE(box.fppList[1]->food->isInputRunning);
  box.UnlockBox();
  EXPECT_FALSE(box.isLocked);
  EXPECT_FALSE(box.lockObject->activeSelf());
  box.MoveToTargetPoint(s.fridge->selectedPoint);
  s.idle(0.8);
  EXPECT_EQ(debug.count(kLockedArrivalLine), 1);
  EXPECT_TRUE(box.fppList[0]->food->isInputRunning);
  EXPECT_TRUE(box.fppList[1]->food->isInputRunning);
}

TEST(FridgeBox, ARefillCreatesOneProductPerEmptySlotEveryTenthOfASecondInSlotOrder) {
  ScopedCapture errors(LogChannel::Error);
  FridgeScene s;
  FridgeBox& box = *s.pepperBox;
  s.tick();
  const double start = Time::timeExact();
  box.FillBox();
  std::vector<double> created(3, -1.0);
  for (int frame = 0; frame < 30; ++frame) {
    for (size_t i = 0; i < 3; ++i)
      if (created[i] < 0 && box.fppList[i]->transform().childCount() > 1) created[i] = Time::timeExact() - start;
    s.tick();
  }
  const double frame = 1.0 / 60.0;
  EXPECT_NEAR(created[0], 0.0, 1e-9);
  EXPECT_NEAR(created[1], 0.1, frame + 1e-6);
  EXPECT_NEAR(created[2], 0.2, frame + 1e-6);
  EXPECT_LT(created[1], created[2]);
  for (FoodPlacementPoint* slot : {box.fppList[0].get(), box.fppList[1].get(), box.fppList[2].get()}) {
    GrillFood* product = productIn(*slot);
    ASSERT_TRUE(product);
    EXPECT_EQ(slot->food.get(), product);  // the product took its slot by itself
    EXPECT_FALSE(slot->isEmpty);
    EXPECT_EQ(product->foodType, FoodType::pepper);
    EXPECT_TRUE(product->isInputRunning);
    EXPECT_EQ(product->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(product->transform().localEulerAngles().y, 90.0f, 1e-3f);
  }
  EXPECT_EQ(box.GetProductCount(), 3);
  EXPECT_EQ(errors.lines(), std::vector<std::string>{});
}

TEST(FridgeBox, ARefilledProductPopsItsScaleRunByTheBox) {
  FridgeScene s;
  FridgeBox& box = *s.pepperBox;
  s.fill(box, 2, FoodType::pepper);
  s.tick();
  box.FillBox();
  GrillFood* product = productIn(*box.fppList[2]);
  ASSERT_TRUE(product);
  s.tick(6);
  EXPECT_GT(product->transform().localScale().x, 1.05f);
  s.idle(0.5);
  EXPECT_NEAR(product->transform().localScale().x, 1.0f, 1e-4f);
}

TEST(FridgeBox, ARefillOfAFullBoxCreatesNothingAndEndsAtOnce) {
  FridgeScene s;
  FridgeBox& box = *s.pepperBox;
  s.fill(box, 3, FoodType::pepper);
  s.tick();
  const size_t objects = s.engine.world().objectCount();
  const size_t running = s.engine.world().routines().runningCount();
  box.FillBox();
  EXPECT_EQ(s.engine.world().routines().runningCount(), running);
  s.idle(0.5);
  EXPECT_EQ(s.engine.world().objectCount(), objects);
}

TEST(FridgeBox, ARefillGoesOnWhileTheBoxIsSentBack) {
  FridgeScene s;
  FridgeBox& box = *s.pepperBox;
  s.tick();
  box.MoveToTargetPoint(s.fridge->selectedPoint);
  box.FillBox();
  s.tick();
  box.GoBack();
  s.idle(1.0);
  EXPECT_EQ(box.GetProductCount(), 3);
  EXPECT_FALSE(productIn(*box.fppList[0])->isInputRunning);  // there when the box went back
  EXPECT_TRUE(productIn(*box.fppList[1])->isInputRunning);
  EXPECT_TRUE(productIn(*box.fppList[2])->isInputRunning);
}

TEST(FridgeBox, TheProductCountCountsOccupiedSlotsWhateverLiesInThem) {
  FridgeScene s;
  FridgeBox& box = *s.pepperBox;
  s.addProduct(*box.fppList[0], FoodType::pepper);
  s.addProduct(*box.fppList[2], FoodType::meat);
  s.tick();
  EXPECT_EQ(box.GetProductCount(), 2);
  box.fppList[2]->isEmpty = true;
  EXPECT_EQ(box.GetProductCount(), 1);
}

TEST(FridgeBox, TheKindComesFromTheTemplateEvenForAnEmptyBox) {
  FridgeScene s;
  s.tick();
  EXPECT_EQ(s.pepperBox->GetProductCount(), 0);
  EXPECT_EQ(s.pepperBox->FridgeBoxFoodType(), FoodType::pepper);
  s.addProduct(*s.meatBox->fppList[0], FoodType::pepper);
  s.tick();
  EXPECT_EQ(s.meatBox->FridgeBoxFoodType(), FoodType::meat);
  s.setTemplate(*s.meatBox, "prefabs/pepper.json");
  EXPECT_EQ(s.meatBox->FridgeBoxFoodType(), FoodType::pepper);
  // A variant of another product, its kind overridden by number.
  ASSERT_TRUE(loadPrefab(s.assets, "prefabs/eggplant.json",
                         R"({"prefab": "eggplant", "root": {"prefab": "prefabs/pepper.json", "overrides": {"GrillFood": {"foodType": 7}}}})"));
  s.setTemplate(*s.meatBox, "prefabs/eggplant.json");
  EXPECT_EQ(s.meatBox->FridgeBoxFoodType(), FoodType::eggplant);
  // Reading the kind puts nothing into the scene.
  EXPECT_EQ(s.meatBox->GetProductCount(), 1);
}

TEST(FridgeBox, LockFlagAndColliderSwitches) {
  FridgeScene s({.unlocked = {}});
  FridgeBox& box = *s.meatBox;
  s.tick();
  ASSERT_EQ(box.boxCollider.get(), box.gameObject().getComponent<BoxCollider>());
  box.SetLockStatus(false);
  EXPECT_FALSE(box.isLocked);
  EXPECT_TRUE(box.lockObject->activeSelf());
  box.ToggleColliderStatus(false);
  EXPECT_FALSE(box.boxCollider->enabled());
  box.ToggleColliderStatus(true);
  EXPECT_TRUE(box.boxCollider->enabled());
}

TEST(FridgeBox, FoodInputListenersSwitchTheProductsInTheSlots) {
  FridgeScene s;
  FridgeBox& box = *s.meatBox;
  GrillFood& product = s.addProduct(*box.fppList[0], FoodType::meat);
  product.startInputSystem();
  s.tick();
  box.DisableFoodInputListeners();
  EXPECT_FALSE(product.isInputRunning);
  box.EnableFoodInputListeners();
  EXPECT_TRUE(product.isInputRunning);
}

}  // namespace
