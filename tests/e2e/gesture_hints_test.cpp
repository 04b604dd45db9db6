// The gesture hints and the order's checklist in the shipped scene: a hint is shown while its
// gesture is due and not yet learned, goes once the gesture succeeds, and stays learned in the
// settings across scene loads; the checklist ticks off what lies on the board.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/core/food_book.h"
#include "game/core/game_manager.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"
#include "game/ui/gesture_hints.h"
#include "game/ui/in_game_ui_controller.h"
#include "game/ui/order_checklist.h"
#include "tests/e2e/shipped_kitchen.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using namespace ember::game;

namespace {

/// The first game scene on a data folder that outlives each load.
class Kitchen : public test::ShippedKitchen {
 public:
  explicit Kitchen(const test::TempDir& data, std::optional<int32_t> levelIndex = std::nullopt)
      : ShippedKitchen(data.path(), levelIndex) {
    EXPECT_TRUE(loaded);
    hints = engine.world().find("/Overlay")->getComponent<GestureHints>();
    engine.tick();
  }

  /// Enters the cooking state as the level flow does, without the way there.
  void cook() {
    levels->currentLevelState = LevelState::CookAndServeState;
    levels->grillWoodManager->EnableInputsOnFoods();
    engine.tick();
  }
  std::string shown() const { return hints->shownHint() ? hints->shownHint()->name() : ""; }

  /// Puts the board's first food on the first grill slot, as a drop there leaves it.
  GrillFood& putOnTheGrill() {
    FoodPlacementPoint* from = nullptr;
    for (const auto& s : levels->grillWoodManager->foodPlacementPoints)
      if (s && !s->isEmpty) from = s.get();
    FoodPlacementPoint& to = *levels->grillManager->currentGrid->placementPoints.front();
    GrillFood& food = *from->food;
    from->food.reset();
    from->isEmpty = true;
    to.food = &food;
    to.isEmpty = false;
    food.currentPlacementPoint = &to;
    food.transform().setParent(&to.transform(), false);
    food.isOnGrill = true;
    food.currentCookSide = GrillFood::CookSide::back;
    engine.tick();
    return food;
  }

  GestureHints* hints = nullptr;
};

TEST(GestureHints, EachCookingHintShowsWhileDueAndGoesOnceItsGestureSucceeds) {
  test::TempDir data;
  {
    Kitchen k(data);
    ASSERT_NE(k.hints, nullptr);
    EXPECT_EQ(k.shown(), "") << "nothing before cooking";
    k.cook();
    EXPECT_EQ(k.shown(), "DragToGrillHint");

    GrillFood& steak = k.putOnTheGrill();
    EXPECT_TRUE(k.hints->learned(GestureHints::Gesture::dragToGrill));
    EXPECT_EQ(k.store.get(GestureHints::kSettingsKey), "dragToGrill");
    EXPECT_EQ(k.shown(), "") << "the side under it has not cooked yet";
    // The order is medium: the turn is due as soon as the side under it reads medium.
    steak.backCookAmount = 0.33f;
    k.engine.tick();
    EXPECT_EQ(k.shown(), "") << "still rare under it";
    steak.backCookAmount = 0.34f;
    k.engine.tick();
    EXPECT_EQ(k.shown(), "TurnOverHint");
    steak.currentCookSide = GrillFood::CookSide::front;
    k.engine.tick();
    EXPECT_TRUE(k.hints->learned(GestureHints::Gesture::turnOver));
    EXPECT_NE(k.shown(), "TurnOverHint");
  }
  // Learned stays learned in the next load; what was not learned is still taught.
  Kitchen again(data);
  again.cook();
  EXPECT_TRUE(again.hints->learned(GestureHints::Gesture::turnOver));
  EXPECT_FALSE(again.hints->learned(GestureHints::Gesture::dragToPlate));
  EXPECT_EQ(again.shown(), "") << "the steak on the board is a known gesture now";
}

TEST(GestureHints, APlayerPastTheFirstLevelWithNoLearnedEntryIsShownNone) {
  test::TempDir data;
  Kitchen k(data, 3);
  k.cook();
  for (int g = 0; g < static_cast<int>(GestureHints::kGestureCount); ++g)
    EXPECT_TRUE(k.hints->learned(static_cast<GestureHints::Gesture>(g)));
  EXPECT_EQ(k.shown(), "");
  EXPECT_EQ(k.store.get(GestureHints::kSettingsKey), std::nullopt) << "nothing written for that";
}

// Pick complete is learned by the level leaving the fridge's task, not by the state it goes to:
// a first level goes from the customer straight to the cooking view without a pick.
TEST(GestureHints, PickCompleteIsLearnedOnlyWhenTheLevelLeavesTheFridge) {
  struct Case {
    LevelState from, to;
    bool learned;
  };
  for (const Case& c : {Case{LevelState::ProductPickState, LevelState::CookCamTransitionState, true},
                        Case{LevelState::CustomerMoveState, LevelState::CookCamTransitionState, false},
                        Case{LevelState::ProductPickCamTransition, LevelState::ProductPickState, false}}) {
    SCOPED_TRACE(std::string(valueName(c.from)) + " to " + std::string(valueName(c.to)));
    test::TempDir data;
    Kitchen k(data);
    k.levels->currentLevelState = c.from;
    k.engine.tick();
    k.levels->currentLevelState = c.to;
    k.engine.tick();
    EXPECT_EQ(k.hints->learned(GestureHints::Gesture::pickComplete), c.learned);
  }
}

TEST(OrderChecklist, RowsNameTheOrderAndTickWhatTheBoardHolds) {
  test::TempDir data;
  Kitchen k(data);
  World& w = k.engine.world();
  k.levels->inGameUIController->EnableRecepie();  // as the fridge visit shows it
  k.engine.tick();
  // The first order is one steak, and the first play's steak lies on the board.
  EXPECT_TRUE(w.find("/Overlay/Recepie/Row0")->activeSelf());
  EXPECT_FALSE(w.find("/Overlay/Recepie/Row1")->activeSelf());
  EXPECT_EQ(w.find("/Overlay/Recepie/Row0/Name")->getComponent<Text>()->text, "Steak");
  EXPECT_TRUE(w.find("/Overlay/Recepie/Row0/Tick")->activeSelf());
  k.levels->grillWoodManager->RemoveFoodsOnWood();
  k.engine.tick();
  k.engine.tick();
  EXPECT_FALSE(w.find("/Overlay/Recepie/Row0/Tick")->activeSelf());
  EXPECT_EQ(OrderChecklist::rowText("Pepper", 2), "2 \u00d7 Pepper");
}

TEST(OrderChecklist, SaysEachKindAsItsFoodRecordDoes) {
  test::TempDir data;
  Kitchen k(data);
  World& w = k.engine.world();
  FoodBook* book = w.find("/Managers")->getComponent<FoodBook>();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->foods.size(), 8u) << "the kitchen's book holds every food's record";
  book->foods = {std::make_shared<const FoodRecord>(FoodRecord{FoodType::meat, FoodCategory::mainFood, "Beef"})};
  k.levels->inGameUIController->EnableRecepie();
  k.engine.tick();
  Text* name = w.find("/Overlay/Recepie/Row0/Name")->getComponent<Text>();
  EXPECT_EQ(name->text, "Beef");
  book->foods.clear();
  k.engine.tick();
  EXPECT_EQ(name->text, "Food") << "a kind without a record is still named";
}

}  // namespace
