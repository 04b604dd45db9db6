// The shipped game scenes, loaded as the game loads them: the stations the level flow drives,
// the controls and their bindings, and the authored economy (orders, boxes, rewards) played
// through by a good and by a careless player.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/data/data.h"
#include "engine/loop/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_rig.h"
#include "game/core/game_manager.h"
#include "game/customers/customer.h"
#include "game/customers/customer_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/level_payout.h"
#include "game/kitchen/fridge.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/fridge_box.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"
#include "game/kitchen/plate.h"
#include "game/stations/fire_wood_manager.h"
#include "game/stations/hand.h"
#include "game/stations/match_box.h"
#include "game/stations/pouch.h"
#include "game/ui/end_game_controller.h"
#include "game/ui/in_game_ui_controller.h"
#include "tests/e2e/headless_game.h"
#include "tests/e2e/process.h"
#include "tests/engine/queued_input.h"

using namespace ember;
using namespace ember::game;

namespace {

const std::vector<std::string> kDefaultBoxes = {"meatBox", "salmonBox", "pepperBox", "eggPlantBox"};

class GameScene : public ::testing::TestWithParam<int>, protected test::HeadlessGame {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.loadSceneNow(GetParam()));
    World& w = engine.world();
    levels = w.find("/Managers")->getComponent<LevelManager>();
    ASSERT_NE(levels, nullptr);
    fridge = levels->fridgeManager.get();
    ASSERT_NE(fridge, nullptr);
  }

  /// The kind of food a prefab's GrillFood is, read from a built copy.
  FoodType kindOf(const PrefabRef<GrillFood>& prefab) {
    GameObject* copy = prefab.instantiate(nullptr);
    EXPECT_NE(copy, nullptr);
    if (!copy) return FoodType::none;
    const FoodType kind = copy->getComponent<GrillFood>()->foodType;
    engine.world().destroyImmediate(*copy);
    return kind;
  }

  struct Box {
    std::string id;
    int32_t unlockCost, refillCost, products, slots;
    bool isLocked;
  };
  std::map<FoodType, Box> boxesByKind() {
    std::map<FoodType, Box> out;
    for (const Ref<FridgeBox>& ref : fridge->fridgeBoxes) {
      const FridgeBox& b = *ref;
      out[b.FridgeBoxFoodType()] = {b.fridgeBoxID, b.unlockCost, b.refillCost, b.GetProductCount(),
                                   static_cast<int32_t>(b.fppList.size()), b.isLocked};
    }
    return out;
  }

  LevelManager* levels = nullptr;
  Fridge* fridge = nullptr;
};

TEST_P(GameScene, HoldsEveryStationTheLevelFlowDrives) {
  const LevelManager& lm = *levels;
  EXPECT_TRUE(lm.cameraManager && lm.grillManager && lm.pouchManager && lm.fireWoodManager && lm.matchBoxManager &&
              lm.fanManager && lm.grillWoodManager && lm.customerManager && lm.inGameUIController &&
              lm.endGamemanager && lm.startingFood);
  EXPECT_GE(lm.levels.size(), 6u);

  // One camera renders and follows the stations, so cached main cameras see what is shown.
  Camera* main = Camera::main();
  ASSERT_NE(main, nullptr);
  EXPECT_NE(main->getComponent<CameraRig>(), nullptr);

  // The first level closes a grid that was never opened: it starts in the open pose.
  const Grid* grid = lm.grillManager->currentGrid.get();
  ASSERT_NE(grid, nullptr);
  EXPECT_NEAR(grid->transform().localEulerAngles().z, 303.0f, 0.01f);
  EXPECT_GE(grid->placementPoints.size(), 4u);

  EXPECT_GE(lm.grillWoodManager->foodPlacementPoints.size(), 2u);

  const CustomerManager& line = *lm.customerManager;
  ASSERT_GE(line.customerList.size(), 3u);
  size_t largestOrder = 0;
  for (const Level& level : lm.levels) largestOrder = std::max(largestOrder, level.levelRecepie->foodType.size());
  std::set<std::string> firstLines;
  for (const Ref<Customer>& ref : line.customerList) {
    const Customer& c = *ref;
    EXPECT_GE(c.plate->placementPoints.size(), largestOrder) << c.gameObject().name();
    EXPECT_NE(c.plate->placementPoints.size(), 0u);
    for (const auto* lines : {&c.perfectFeedbacks, &c.noMainFoodFeedback, &c.rawMainFoodFeedback,
                              &c.wrongCookedMainFoodFeedback, &c.missingSideFoodFeedback, &c.wrongSideFoodFeedback}) {
      ASSERT_FALSE(lines->empty()) << c.gameObject().name();
      for (const CustomerFeedback& f : *lines) EXPECT_TRUE(f.emoji.isSet());
    }
    firstLines.insert(c.perfectFeedbacks.front().text);
  }
  EXPECT_EQ(firstLines.size(), line.customerList.size()) << "every customer speaks in its own words";
}

TEST_P(GameScene, FridgeHoldsTheDefaultBoxesAndLockedOnesWithPrices) {
  ASSERT_GE(fridge->fridgeBoxes.size(), 7u);
  std::set<std::string> ids;
  int locked = 0;
  for (const Ref<FridgeBox>& ref : fridge->fridgeBoxes) {
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ids.insert(ref->fridgeBoxID).second) << "box ids are unique: " << ref->fridgeBoxID;
    EXPECT_GT(ref->refillCost, 0) << ref->fridgeBoxID;
    EXPECT_GT(ref->GetProductCount(), 0) << ref->fridgeBoxID << " starts stocked";
    const bool isDefault = std::count(kDefaultBoxes.begin(), kDefaultBoxes.end(), ref->fridgeBoxID) != 0;
    if (!isDefault) {
      ++locked;
      EXPECT_TRUE(ref->isLocked) << ref->fridgeBoxID;
      EXPECT_GT(ref->unlockCost, 0) << ref->fridgeBoxID;
    }
  }
  for (const std::string& id : kDefaultBoxes) EXPECT_EQ(ids.count(id), 1u) << id;
  EXPECT_GE(locked, 3);
}

TEST_P(GameScene, OrdersUseEveryKindAndEveryServableDonenessAndOnlyWhatTheKitchenSells) {
  const auto boxes = boxesByKind();
  const FoodType starting = kindOf(levels->startingFood);
  std::set<FoodType> kinds;
  std::set<CookStatus> doneness;
  for (const Level& level : levels->levels) {
    ASSERT_TRUE(level.levelRecepie);
    doneness.insert(level.levelRecepie->foodCookStatus);
    for (FoodType k : level.levelRecepie->foodType) {
      kinds.insert(k);
      EXPECT_TRUE(boxes.count(k) || k == starting) << "no box sells " << static_cast<int>(k);
    }
  }
  EXPECT_EQ(kinds.size(), 8u);
  // No order asks for notCooked: a raw main food can never be served right.
  EXPECT_EQ(doneness, (std::set<CookStatus>{CookStatus::rare, CookStatus::medium, CookStatus::wellDone}));
  // The first play skips the fridge: the first order is exactly the starting food.
  EXPECT_EQ(levels->levels.front().levelRecepie->foodType, std::vector<FoodType>{starting});
}

TEST_P(GameScene, AGoodPlayerCanPayForEveryLockedBoxWhenAnOrderFirstNeedsIt) {
  auto boxes = boxesByKind();
  std::set<FoodType> unlocked;
  for (const auto& [kind, box] : boxes)
    if (!box.isLocked || std::count(kDefaultBoxes.begin(), kDefaultBoxes.end(), box.id)) unlocked.insert(kind);
  int32_t money = 0;
  int unlocks = 0;
  int lastUnlock = 0;
  for (size_t i = 0; i < levels->levels.size(); ++i) {
    const Level& level = levels->levels[i];
    const std::vector<FoodType>& order = level.levelRecepie->foodType;
    if (i > 0) {  // the first play serves the starting food from the board
      for (FoodType kind : std::set<FoodType>(order.begin(), order.end())) {
        Box& box = boxes.at(kind);
        if (!unlocked.count(kind)) {
          ASSERT_GE(money, box.unlockCost) << "level " << i << " needs " << box.id;
          money -= box.unlockCost;
          unlocked.insert(kind);
          EXPECT_LE(static_cast<int>(i) - lastUnlock, 5) << "a good player unlocks a box every few levels";
          lastUnlock = static_cast<int>(i);
          ++unlocks;
        }
        const int32_t need = static_cast<int32_t>(std::count(order.begin(), order.end(), kind));
        if (box.products < need) {
          ASSERT_GE(money, box.refillCost) << "level " << i << " refills " << box.id;
          money -= box.refillCost;
          box.products = box.slots;  // a refill fills every empty slot
        }
        box.products -= need;
      }
    }
    money += levelPayout(level.earnedMoney, 3);
  }
  EXPECT_EQ(unlocks + 4, static_cast<int>(boxes.size())) << "every locked box is needed by some order";
}

TEST_P(GameScene, ACarelessPlayerNeverLosesMoneyAndCanAlwaysRefill) {
  int32_t dearestRefill = 0;
  for (const Ref<FridgeBox>& box : fridge->fridgeBoxes) dearestRefill = std::max(dearestRefill, box->refillCost);
  for (const Level& level : levels->levels) {
    const int32_t oneStar = levelPayout(level.earnedMoney, 1);
    EXPECT_GE(oneStar, 0);
    EXPECT_GE(oneStar, dearestRefill) << "one careless level pays for any refill";
  }
}

/// Buttons whose bindings call `method`, anywhere in the scene.
std::vector<const Button*> buttonsCalling(World& world, const std::string& method) {
  std::vector<const Button*> out;
  for (Component* c : world.components())
    if (const auto* b = dynamic_cast<const Button*>(c))
      for (const Binding& binding : b->onClickBindings)
        if (binding.methodName() == method) {
          out.push_back(b);
          break;
        }
  return out;
}

TEST_P(GameScene, ControlsAreBoundAsTheLevelFlowExpects) {
  World& w = engine.world();
  const CameraManager& cams = *levels->cameraManager;
  const Transform& levelStart = cams.levelStartCam->transform();
  const Transform& endScreen = levels->endGamemanager->content->transform();

  auto start = buttonsCalling(w, "StartLevel");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_TRUE(start[0]->transform().isChildOf(levelStart));

  // Continue: the level index advances before the level flow reads it.
  auto next = buttonsCalling(w, "NextLevel");
  ASSERT_EQ(next.size(), 1u);
  const auto& calls = next[0]->onClickBindings;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].methodName(), "NextLevel");
  EXPECT_EQ(calls[0].target(), w.find("/Managers")->getComponent<GameManager>());
  EXPECT_EQ(calls[1].target(), levels);
  EXPECT_TRUE(next[0]->transform().isChildOf(endScreen));

  // Loading another kitchen ends every routine; offered only on the level-start view, where no
  // end-screen count-up can be running.
  auto kitchens = buttonsCalling(w, "goNextLevel");
  ASSERT_FALSE(kitchens.empty());
  for (const Button* b : kitchens) {
    EXPECT_TRUE(b->transform().isChildOf(levelStart));
    EXPECT_FALSE(b->transform().isChildOf(endScreen));
  }

  EXPECT_EQ(buttonsCalling(w, "PickCompleted").size(), 1u);
  ASSERT_EQ(buttonsCalling(w, "RefillBox").size(), 1u);
  ASSERT_EQ(buttonsCalling(w, "UnlockBox").size(), 1u);
  EXPECT_EQ(buttonsCalling(w, "RefillBox")[0]->onClickBindings[0].target(), fridge);
}

TEST_P(GameScene, StartLevelMovesTheViewToTheGrillAndBringsThePouch) {
  CameraManager& cams = *levels->cameraManager;
  engine.tick();
  EXPECT_EQ(cams.currentCam, cams.levelStartCam);
  levels->StartLevel();
  for (int i = 0; i < 150; ++i) engine.tick();
  EXPECT_EQ(cams.currentCamState, CameraState::GrillPrepCam);
  EXPECT_EQ(levels->currentLevelState, LevelState::CoalState);
  const Transform& view = Camera::main()->transform();
  EXPECT_LT(glm::distance(view.position(), cams.grillPrepCam->transform().position()), 0.01f);
  // The pouch has sprung into the grill view, in front of the camera.
  const glm::vec3 onScreen = Camera::main()->worldToScreenPoint(
      levels->pouchManager->transform().find("PouchBase")->position(), 540.0f, 960.0f);
  EXPECT_GT(onScreen.z, 0.0f);
  EXPECT_GT(onScreen.x, 0.0f);
  EXPECT_LT(onScreen.x, 540.0f);
  EXPECT_GT(onScreen.y, 0.0f);
  EXPECT_LT(onScreen.y, 960.0f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, GameScene, ::testing::Values(1, 2, 3));

/// The fridge in the product-pick view, played through queued input on a 1080 x 1920 screen.
class FridgeInScene : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    if (HasFatalFailure()) return;
    engine.setInputSource(&input);
    engine.tick();
    levels->cameraManager->EnableProductPickCam(0.0f);
    levels->grillWoodManager->MoveToProductPickPoint();
    idle(2.5);
  }
  void idle(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.tick();
  }
  glm::vec2 pixelOf(const GameObject& object) const {
    return glm::vec2(Camera::main()->worldToScreenPoint(object.transform().position()));
  }
  void frame(glm::vec2 at, bool down, bool held, bool up) {
    input.queue.push_back(InputFrame::pointer(at, down, held, up));
    engine.tick();
  }
  void tapOn(const GameObject& object) {
    frame(pixelOf(object), true, true, false);
    frame(pixelOf(object), false, false, true);
  }
  /// The first unlocked box that holds a product.
  FridgeBox* stockedBox() {
    for (const Ref<FridgeBox>& box : fridge->fridgeBoxes)
      if (!box->isLocked && box->GetProductCount() > 0) return box.get();
    return nullptr;
  }

  test::QueuedInput input;
};

TEST_P(FridgeInScene, ATapOnAnotherBoxLetsTheChosenOneGoAndTheNextTapPresentsIt) {
  FridgeBox* a = stockedBox();
  ASSERT_NE(a, nullptr);
  // The other box farthest on screen from where the chosen one is presented: nothing covers it.
  const glm::vec2 presented = pixelOf(*fridge->selectedPoint);
  FridgeBox* b = nullptr;
  for (const Ref<FridgeBox>& box : fridge->fridgeBoxes)
    if (box.get() != a && (!b || glm::distance(pixelOf(box->gameObject()), presented) >
                                     glm::distance(pixelOf(b->gameObject()), presented)))
      b = box.get();
  ASSERT_NE(b, nullptr);

  tapOn(a->gameObject());
  ASSERT_EQ(fridge->selectedBox.get(), a);
  idle(0.8);
  tapOn(b->gameObject());
  EXPECT_FALSE(fridge->selectedBox) << "the tap went through to the cabinet and kept " << a->fridgeBoxID;
  tapOn(b->gameObject());
  EXPECT_EQ(fridge->selectedBox.get(), b);
  idle(0.8);
  EXPECT_LT(glm::distance(b->transform().localPosition(), fridge->selectedPoint->transform().localPosition()), 0.01f);
  EXPECT_LT(glm::distance(a->transform().localPosition(), a->startPosition), 0.01f) << "back in the fridge";

  // A tap on the presented box itself, or on the cabinet's frame, keeps it in front.
  tapOn(b->gameObject());
  EXPECT_EQ(fridge->selectedBox.get(), b);
  tapOn(*engine.world().find("/Kitchen/Fridge/FridgeBody/Top"));
  EXPECT_EQ(fridge->selectedBox.get(), b);
}

TEST_P(FridgeInScene, AnUpwardSwipeThatDragsAProductKeepsTheBoxAndLeavesNothingHanging) {
  FridgeBox* box = stockedBox();
  ASSERT_NE(box, nullptr);
  tapOn(box->gameObject());
  idle(0.8);
  GrillFood* product = nullptr;
  for (const auto& slot : box->fppList)
    if (slot->food) product = slot->food.get();
  ASSERT_NE(product, nullptr);
  ASSERT_TRUE(product->isInputRunning);

  // A quick stroke up from the product: three frames, 600 pixels.
  const glm::vec2 from = pixelOf(product->gameObject());
  frame(from, true, true, false);
  ASSERT_TRUE(product->isPicked && product->isSelected) << "the press picked the product up";
  frame(from + glm::vec2(0, 300), false, true, false);
  frame(from + glm::vec2(0, 600), false, false, true);
  idle(0.6);
  EXPECT_EQ(fridge->selectedBox.get(), box) << "the stroke was the product's drag";
  EXPECT_FALSE(product->isSelected);
  EXPECT_FALSE(product->isPicked);
  ASSERT_NE(product->currentPlacementPoint, nullptr);
  EXPECT_EQ(product->transform().parent(), &product->currentPlacementPoint->transform());
  EXPECT_LT(glm::length(product->transform().localPosition()), 1e-4f) << "dropped into its slot";

  // A later drag elsewhere does not carry it: it stays in its slot.
  const Transform* slot = &product->currentPlacementPoint->transform();
  frame({540, 200}, true, true, false);
  frame({700, 300}, false, true, false);
  EXPECT_FALSE(product->isSelected);
  frame({700, 300}, false, false, true);
  EXPECT_EQ(product->transform().parent(), slot);
  EXPECT_LT(glm::length(product->transform().localPosition()), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, FridgeInScene, ::testing::Values(1, 2, 3));



TEST(GameSceneRun, TenHeadlessSecondsOfEachKitchenWriteNoErrorLine) {
  for (int scene : {1, 2, 3}) {
    const auto dir = test::freshDir("kitchen-run-" + std::to_string(scene));
    const auto r = test::runEmber("--headless --scene " + std::to_string(scene) +
                                      " --frames 600 --fixed-dt --log debug.txt --data-dir data",
                                  dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "") << "scene " << scene;
  }
}

}  // namespace
