/*
 * Plays levels of a KitchenScene frame by frame and checks which states the LevelManager passes
 * through, how long the waits take and how the stations, hints and slots look on the way. A test
 * builds a scene with a stored level index, ticks it and, in most cases, calls StartLevel; the
 * Autopilot or direct input then moves play along. Later levels start through goNextLevel, which
 * advances the index in GameManager before LevelManager reads it. Index 0 gives a first play with
 * hints and starting food, an index such as 1 a returning player.
 */
#include <gtest/gtest.h>

#include <set>

#include "level_autopilot.h"

using namespace ember;
using namespace ember::game;
using namespace ember::game::testing;

namespace {

// Times are read at frame steps, so a measured wait may be off by up to this much; the 1e-6 added
// to it takes up rounding.
constexpr double kFrame = 1.0 / 60.0;

// The vectors run in parallel, one entry per level, and must have the same length: the test loops
// over prepares and indexes the other two with the same number.
struct RenewalCase {
  const char* name;
  int32_t refresh;
  std::vector<bool> prepares;     ///< per level: the grill preparation runs (state 1)
  std::vector<bool> extinguishes; ///< per level: state 2 runs
  std::vector<double> pouchDelay; ///< per level: the pouch's entry delay, -1 without an entry
};

void PrintTo(const RenewalCase& c, std::ostream* os) { *os << c.name; }

class RenewalSchedule : public ::testing::TestWithParam<RenewalCase> {};

TEST_P(RenewalSchedule, PreparesTheFireOnRenewalLevelsOnly) {
  const RenewalCase& c = GetParam();
  KitchenScene s({.levelIndex = 1, .refreshGrillOnEachlevel = c.refresh});
  s.tick();
  for (size_t level = 0; level < c.prepares.size(); ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    // playLevel notes how many states were recorded before it runs the given start call, so
    // r.states holds this level's states, including those entered during the call itself.
    const LevelRecord r = playLevel(s, level == 0 ? startFirstLevel(s) : goNextLevel(s));
    ASSERT_FALSE(r.states.empty());
    EXPECT_EQ(r.states.front(), c.prepares[level] ? 1 : 7);
    EXPECT_EQ(contains(r.states, 1), c.prepares[level]);
    EXPECT_EQ(contains(r.states, 2), c.extinguishes[level]);
    EXPECT_EQ(r.states.back(), 12);
    if (c.pouchDelay[level] < 0)
      EXPECT_LT(r.pouchDelay, 0.0);
    else
      EXPECT_NEAR(r.pouchDelay, c.pouchDelay[level] + KitchenScene::kPouchEntrySeconds, kFrame + 1e-6);
    // A returning player has an empty board at every level: every level visits the fridge.
    EXPECT_TRUE(contains(r.states, 8));
  }
}

// With 3, levels 1, 4 and 7 renew, where (level - 1) % 3 is 0. Level 1 has no old fire to clear,
// so state 2 is skipped and the pouch waits 0.2 s; levels 4 and 7 pass through state 2 and the
// pouch waits 1.2 s. With 0 the first level alone prepares, yet it goes through state 2 as well.
// With 1 all three levels prepare, and the first again skips state 2.
INSTANTIATE_TEST_SUITE_P(
    LevelManager, RenewalSchedule,
    ::testing::Values(
        RenewalCase{"every3",
                    3,
                    {true, false, false, true, false, false, true},
                    {false, false, false, true, false, false, true},
                    {0.2, -1, -1, 1.2, -1, -1, 1.2}},
        RenewalCase{"never0", 0, {true, false, false}, {true, false, false}, {1.2, -1, -1}},
        RenewalCase{"every1", 1, {true, true, true}, {false, true, true}, {0.2, 1.2, 1.2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelManager, WithoutRenewalsTheFirstLevelsRefirePoursWholeCoalsThatLandOnTheBed) {
  // With 0 the first level clears a fire that was never made: the pool was never poured.
  KitchenScene s({.levelIndex = 1, .refreshGrillOnEachlevel = 0});
  s.tick();
  Autopilot pilot(s);
  s.levelManager->StartLevel();
  const Transform& pool = s.pouchRig->coals->transform();
  std::set<const Coal*> landed;
  // Remembers the active coals that are slow and low enough to be lying down. Speed alone would
  // not do, as a coal is also slow when it starts to fall, so its height must be between 0 and 1
  // too. The set counts a coal once however many frames it rests.
  auto watch = [&] {
    for (const Transform* child : pool.children()) {
      const Coal* coal = child->gameObject().getComponent<Coal>();
      const float y = child->position().y;
      if (child->gameObject().activeSelf() && y > 0.0f && y < 1.0f && std::abs(coal->rb->velocity().y) < 0.5f)
        landed.insert(coal);
    }
  };
  // runUntil evaluates this condition before each frame, so the coals are sampled all through the
  // pour, not just at its end.
  ASSERT_TRUE(pilot.runUntil([&] {
    watch();
    return s.levelManager->currentLevelState == LevelState::MatchBoxState;
  }));
  for (int frame = 0; frame < 90; ++frame) {
    s.tick();
    watch();
  }
  int poured = 0;
  for (const Transform* child : pool.children()) {
    if (!child->gameObject().activeSelf()) continue;
    ++poured;
    // x is compared with the two allowed scales, then the whole vector with x, so a coal stretched
    // along one axis fails too.
    const float scale = child->localScale().x;
    EXPECT_TRUE(scale == 0.5f || scale == 0.3f) << "a template's scale, got " << scale;
    EXPECT_EQ(child->localScale(), glm::vec3(scale));
  }
  ASSERT_GT(poured, 0);
  EXPECT_EQ(static_cast<int>(landed.size()), poured) << "every poured coal came to lie on the bed";
}

TEST(LevelManager, RenewalResetsTheStationsAndStopsTheFire) {
  KitchenScene s({.levelIndex = 1, .refreshGrillOnEachlevel = 1});
  s.tick();
  playLevel(s, startFirstLevel(s));
  EXPECT_TRUE(s.grill->fireParticlesParent->activeSelf());
  EXPECT_EQ(s.levelManager->currentPlayedLevelCount, 0);
  // The second pair of parentheses runs the returned function. No tick follows before the next
  // checks, so the reset has to happen inside the calls.
  goNextLevel(s)();
  EXPECT_EQ(s.levelManager->currentPlayedLevelCount, 1);
  EXPECT_FALSE(s.grill->fireParticlesParent->activeSelf());
  EXPECT_TRUE(s.grill->smokeParticlesParent->activeSelf());
  EXPECT_FALSE(s.hand->fanIsDone);
  EXPECT_FALSE(s.pouch->IsPouchOutOfScene());
  EXPECT_FALSE(s.matchBox->IsMatchStartedFire());
  // The extinguish state waits for the sticks to return to the pile: 0.2 s, then about 0.4 s
  // of shrinking and growing back.
  ASSERT_TRUE(s.reachState(LevelState::ExtinguishGrillState));
  EXPECT_FALSE(s.fireWoodManager->isAllWoodsResetted());
  // 30 frames are 0.5 s, short of the 0.6 s or so that the sticks need, which is about 36 frames.
  // The 15 frames allowed next end at 45, or 0.75 s.
  s.tick(30);
  EXPECT_EQ(s.levelManager->currentLevelState, LevelState::ExtinguishGrillState);
  EXPECT_TRUE(s.reachState(LevelState::CoalState, 15));
  EXPECT_TRUE(s.fireWoodManager->isAllWoodsResetted());
}

TEST(LevelManager, FirstPlayPutsTheStartingFoodOnTheBoardsSecondPoint) {
  KitchenScene s({.levelIndex = 0});
  s.tick();
  EXPECT_TRUE(s.levelManager->firstPlay);
  // The slot's child, its food reference and its isEmpty flag describe the same thing and must
  // agree, so all three are checked.
  FoodPlacementPoint* second = s.boardSlots[1];
  ASSERT_EQ(second->transform().childCount(), 1u);
  GrillFood* food = second->transform().child(0)->gameObject().getComponent<GrillFood>();
  ASSERT_NE(food, nullptr);
  // The copy keeps the template's local placement under the slot.
  EXPECT_EQ(food->transform().localPosition(), glm::vec3(0, 0.1f, 0));
  EXPECT_NEAR(food->transform().localEulerAngles().y, 30.0f, 1e-3);
  EXPECT_EQ(second->food.get(), food);
  EXPECT_FALSE(second->isEmpty);
  EXPECT_EQ(food->foodType, FoodType::meat);
  EXPECT_TRUE(s.boardSlots[0]->isEmpty);
  EXPECT_TRUE(s.boardSlots[2]->isEmpty);
}

TEST(LevelManager, ReturningPlayerGetsNoStartingFood) {
  KitchenScene s({.levelIndex = 3});
  s.tick();
  EXPECT_FALSE(s.levelManager->firstPlay);
  for (FoodPlacementPoint* p : s.boardSlots) EXPECT_TRUE(p->isEmpty);
}

// One hint of the first play: the state it belongs to, the query that tells whether it is up and
// the action that completes the state. shown is a member pointer, so one loop can ask a different
// query per step.
struct HintStep {
  LevelState state;
  bool (InGameUIController::*shown)() const;
  std::function<void(KitchenScene&)> finish;
};

TEST(LevelManager, FirstPlayShowsEachHintUntilTheNextPress) {
  KitchenScene s({.levelIndex = 0});
  s.tick();
  s.levelManager->StartLevel();
  const std::vector<HintStep> steps = {
      {LevelState::CoalState, &InGameUIController::IsPouchTutorialEnabled, [](auto& k) { k.rubPouchOpen(); }},
      {LevelState::FireWoodState, &InGameUIController::IsMoveWoodsTutorialEnabled,
       [](auto& k) { k.pushSticks(); }},
      {LevelState::MatchBoxState, &InGameUIController::IsFireMatchTutorialEnabled,
       [](auto& k) {
         // The press at the bottom edge did not strike; a higher one does.
         k.press({540, 400});
         k.release();
       }},
      {LevelState::FanState, &InGameUIController::IsHandSwipeTutorialEnabled,
       [](auto& k) {
         k.press({540, 400});
         k.release();
       }},
  };
  for (const HintStep& step : steps) {
    SCOPED_TRACE(std::string(valueName(step.state)));
    ASSERT_TRUE(s.reachState(step.state));
    ASSERT_TRUE(s.tickUntil([&] { return (s.ui->*step.shown)(); }, 60));
    s.tick(3);
    EXPECT_TRUE((s.ui->*step.shown)());
    // This press takes the hint away but must not complete the state as well. The step's own
    // action does that afterwards.
    s.press();
    EXPECT_FALSE((s.ui->*step.shown)());
    EXPECT_EQ(s.levelManager->currentLevelState, step.state);
    step.finish(s);
  }
  EXPECT_TRUE(s.grill->fireParticlesParent->activeSelf());
  EXPECT_FALSE(s.grill->smokeParticlesParent->activeSelf());
  // The starting food on the board sends the first level past the fridge; the cooking view
  // was reported during the customer's walk, so cooking begins on the next frame.
  ASSERT_TRUE(s.reachState(LevelState::CookCamTransitionState));
  EXPECT_FALSE(contains(s.states(), 8));
  s.tick();
  EXPECT_EQ(s.levelManager->currentLevelState, LevelState::CookAndServeState);
  EXPECT_TRUE(s.levelManager->firstPlay);
}

TEST(LevelManager, AHintNotPressedAwayGoesWithItsState) {
  // As if the player had started before the hint appeared: each state ends with its hint up.
  KitchenScene s({.levelIndex = 0});
  s.tick();
  s.levelManager->StartLevel();
  Autopilot pilot(s);
  ASSERT_TRUE(pilot.runToState(LevelState::MatchBoxState));
  const std::vector<HintStep> steps = {
      {LevelState::MatchBoxState, &InGameUIController::IsFireMatchTutorialEnabled,
       [](auto& k) { k.match->fireStarted = true; }},
      {LevelState::FanState, &InGameUIController::IsHandSwipeTutorialEnabled,
       [](auto& k) { k.hand->fanIsDone = true; }},
  };
  for (const HintStep& step : steps) {
    SCOPED_TRACE(std::string(valueName(step.state)));
    ASSERT_TRUE(s.reachState(step.state));
    ASSERT_TRUE(s.tickUntil([&] { return (s.ui->*step.shown)(); }, 60));
    // Raises the station's flag directly instead of pressing, since a press would hide the hint by
    // itself.
    step.finish(s);
    s.tick();
    EXPECT_NE(s.levelManager->currentLevelState, step.state);
    EXPECT_FALSE((s.ui->*step.shown)());
  }
}

/// Seconds from entering state 8 to the fridge view becoming active, and to state 9.
std::pair<double, double> fridgeCameraTimes(KitchenScene& s) {
  Autopilot pilot(s);
  pilot.pickAutomatically = false;
  // EXPECT rather than ASSERT, because a failed ASSERT returns without a value and so cannot be
  // used in a function that returns one.
  EXPECT_TRUE(pilot.runToState(LevelState::ProductPickCamTransition));
  const double entered = Time::timeExact();
  EXPECT_TRUE(s.tickUntil([&] { return s.cameraManager->productPickCam->activeSelf(); }, 200));
  const double active = Time::timeExact() - entered;
  EXPECT_TRUE(s.reachState(LevelState::ProductPickState, 200));
  return {active, Time::timeExact() - entered};
}

TEST(LevelManager, FirstFridgeVisitWaits08ThenLaterVisits12) {
  KitchenScene s({.levelIndex = 0});
  s.tick();
  Autopilot first(s);
  first.serveAutomatically = false;
  s.levelManager->StartLevel();
  // A first play goes past the fridge thanks to its starting food, so the first visit falls in the
  // second level.
  ASSERT_TRUE(first.runToState(LevelState::CookAndServeState));
  // Serve the order so the first level ends.
  s.addFood(*s.plateSlots[0], FoodType::meat, FoodCategory::mainFood);
  s.addFood(*s.plateSlots[1], FoodType::pepper, FoodCategory::sideFood);
  s.release();
  ASSERT_EQ(s.levelManager->currentLevelState, LevelState::CookAndServeCompleteState);

  goNextLevel(s)();
  const auto [active2, report2] = fridgeCameraTimes(s);
  // The wait before the view switches differs between the visits, 0.8 s against 1.2 s, while the
  // rest takes 0.7 s both times: 1.5 - 0.8 and 1.9 - 1.2.
  EXPECT_NEAR(active2, 0.8, kFrame + 1e-6);
  EXPECT_NEAR(report2, 1.5, kFrame + 1e-6);
  EXPECT_FALSE(s.levelManager->firstPlay);

  Autopilot pilot(s);
  s.levelManager->PickCompleted();
  ASSERT_TRUE(pilot.runUntil([&] { return !s.endGame->results.empty(); }));
  goNextLevel(s)();
  const auto [active3, report3] = fridgeCameraTimes(s);
  EXPECT_NEAR(active3, 1.2, kFrame + 1e-6);
  EXPECT_NEAR(report3, 1.9, kFrame + 1e-6);
}

TEST(LevelManager, ReturningPlayerSeesNoHints) {
  KitchenScene s({.levelIndex = 2});
  s.tick();
  s.levelManager->StartLevel();
  Autopilot pilot(s);
  // Gathered over the frames, since a hint that came and went would be missed by a look at the
  // end.
  bool anyHint = false;
  ASSERT_TRUE(pilot.runUntil([&] {
    // The autopilot shows the pouch hint by hand to see the pouch arrive; the others are the
    // level flow's alone.
    anyHint = anyHint || s.ui->IsMoveWoodsTutorialEnabled() || s.ui->IsFireMatchTutorialEnabled() ||
              s.ui->IsHandSwipeTutorialEnabled();
    return s.levelManager->currentLevelState == LevelState::CustomerMoveState;
  }));
  EXPECT_FALSE(anyHint);
  EXPECT_NEAR(pilot.record.pouchDelay, 0.2 + KitchenScene::kPouchEntrySeconds, kFrame + 1e-6);
}

struct IndexCase {
  int32_t stored;
  int levelCount;
  size_t entry;
};

void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.stored << " of " << c.levelCount; }

class LevelIndexWrap : public ::testing::TestWithParam<IndexCase> {};

TEST_P(LevelIndexWrap, PlaysTheEntryAtTheNonNegativeRemainder) {
  const IndexCase& c = GetParam();
  KitchenScene s({.levelIndex = c.stored, .levelCount = c.levelCount});
  s.tick();
  const RecepieRef expected = s.levelManager->levels[c.entry].levelRecepie;
  EXPECT_EQ(s.levelManager->currentLevel.levelRecepie, expected);
  EXPECT_EQ(s.levelManager->currentLevel.earnedMoney, s.levelManager->levels[c.entry].earnedMoney);
  s.levelManager->StartLevel();
  EXPECT_EQ(s.fridge->currentRecepie, expected);
  EXPECT_EQ(s.ui->recepieImage->sprite, expected->recepieImage);
}

// The stored index may lie beyond the list or below zero. C++ keeps the sign in a remainder: -3 %
// 4 is -3, and adding 4 gives entry 1, while -8 % 4 is 0 and needs no correction. 5 of 4 wraps to
// 1, and with a single level 7 lands on 0.
INSTANTIATE_TEST_SUITE_P(LevelManager, LevelIndexWrap,
                         ::testing::Values(IndexCase{5, 4, 1}, IndexCase{3, 4, 3}, IndexCase{-3, 4, 1},
                                           IndexCase{-1, 4, 3}, IndexCase{-8, 4, 0}, IndexCase{7, 1, 0}));

TEST(LevelManager, NextLevelReadsTheIndexAgainAndEmptiesBoardAndGrill) {
  KitchenScene s({.levelIndex = 1, .levelCount = 3});
  s.tick();
  playLevel(s, startFirstLevel(s));
  s.addFood(*s.boardSlots[0], FoodType::fish, FoodCategory::mainFood);
  s.addFood(*s.grillSlot, FoodType::meat, FoodCategory::mainFood);
  s.tick();
  EXPECT_TRUE(s.endGame->content->activeSelf());
  goNextLevel(s)();
  EXPECT_FALSE(s.endGame->content->activeSelf());
  EXPECT_EQ(s.levelManager->currentLevel.levelRecepie, s.levelManager->levels[2].levelRecepie);
  EXPECT_EQ(s.fridge->currentRecepie, s.levelManager->levels[2].levelRecepie);
  EXPECT_TRUE(s.board->CheckIfWoodEmpty());
  EXPECT_TRUE(s.grill->IsGrillEmpty());
  // The emptiness checks hold right after the call, while the child count is read after a tick,
  // when the removed objects have left the slot.
  s.tick();
  EXPECT_EQ(s.boardSlots[0]->transform().childCount(), 0u);
  // Without GameManager::NextLevel the same entry is played again.
  s.levelManager->NextLevel();
  EXPECT_EQ(s.levelManager->currentLevel.levelRecepie, s.levelManager->levels[2].levelRecepie);
}

// In the pick state the next button waits for a product on the board and for the refill button to
// be hidden. The test first leaves the board empty, then fills it with a refill showing, so that
// each condition is seen to hold the button back.
TEST(LevelManager, PickCompleteIsOfferedOnceTheBoardHoldsAProductAndNoRefill) {
  KitchenScene s({.levelIndex = 1});
  s.tick();
  s.levelManager->StartLevel();
  Autopilot pilot(s);
  pilot.pickAutomatically = false;
  ASSERT_TRUE(pilot.runToState(LevelState::ProductPickState));
  EXPECT_TRUE(s.ui->recepieParent->activeSelf());
  s.tick(3);
  EXPECT_FALSE(s.ui->IsNextButtonActive());  // the board is empty

  s.ui->refillButton->gameObject().setActive(true);
  s.addFood(*s.boardSlots[0], FoodType::meat, FoodCategory::mainFood);
  s.tick(3);
  EXPECT_FALSE(s.ui->IsNextButtonActive());  // a refill is on offer

  s.ui->refillButton->gameObject().setActive(false);
  s.tick();
  EXPECT_TRUE(s.ui->IsNextButtonActive());

  s.board->RemoveFoodsOnWood();
  s.tick(3);
  EXPECT_TRUE(s.ui->IsNextButtonActive());  // never hidden again by the state machine
  EXPECT_EQ(s.levelManager->currentLevelState, LevelState::ProductPickState);

  s.ui->unlockBoxButton->gameObject().setActive(true);
  s.levelManager->PickCompleted();
  EXPECT_FALSE(s.ui->IsNextButtonActive());
  EXPECT_FALSE(s.ui->recepieParent->activeSelf());
  EXPECT_FALSE(s.ui->unlockBoxButton->gameObject().activeSelf());
  EXPECT_EQ(s.levelManager->currentLevelState, LevelState::CookCamTransitionState);
}

// How many pieces lie on the plate, the board and the grill, whether the finger is released, and
// what must follow. onGrill stays at 0 or 1, since the test puts grill food into a single slot.
struct ServingCase {
  const char* name;
  int onPlate;
  int onBoard;
  int onGrill;
  bool release;
  bool ends;
  bool gameOverLine;
};

void PrintTo(const ServingCase& c, std::ostream* os) { *os << c.name; }

class ServingTest : public ::testing::TestWithParam<ServingCase> {};

TEST_P(ServingTest, EndsOnAReleaseByPlateCountOrEmptyKitchen) {
  const ServingCase& c = GetParam();
  KitchenScene s({.levelIndex = 1});
  s.tick();
  s.levelManager->StartLevel();
  Autopilot pilot(s);
  pilot.serveAutomatically = false;
  ASSERT_TRUE(pilot.runToState(LevelState::CookAndServeState));
  // Kinds and doneness do not matter here: the judgement sorts them out.
  for (int i = 0; i < c.onPlate; ++i) s.addFood(*s.plateSlots[i], FoodType::onion, FoodCategory::sideFood);
  for (int i = 0; i < c.onBoard; ++i) s.addFood(*s.boardSlots[i], FoodType::fish, FoodCategory::mainFood);
  for (int i = 0; i < c.onGrill; ++i) s.addFood(*s.grillSlot, FoodType::fish, FoodCategory::mainFood);
  ScopedCapture log;
  // Two frames with the food in place and no release: the counts alone must not end the level.
  s.tick(2);
  EXPECT_EQ(s.levelManager->currentLevelState, LevelState::CookAndServeState);
  if (c.release) s.release();
  s.tick(2);
  EXPECT_EQ(s.levelManager->currentLevelState,
            c.ends ? LevelState::CookAndServeCompleteState : LevelState::CookAndServeState);
  EXPECT_EQ(log.count("Game over grill and wood empty."), c.gameOverLine ? 1 : 0);
}

// The order takes two pieces. A release ends the level when the plate holds exactly two, or when
// the board and the grill are both empty, and the second way logs the line. Three on the plate
// with one on the board plays on, so the count is compared for equality, not for at least two.
INSTANTIATE_TEST_SUITE_P(
    LevelManager, ServingTest,
    ::testing::Values(ServingCase{"countMatches", 2, 1, 0, true, true, false},
                      ServingCase{"countMatchesNoRelease", 2, 0, 0, false, false, false},
                      ServingCase{"fewerWithFoodLeft", 1, 1, 0, true, false, false},
                      ServingCase{"fewerWithFoodOnGrill", 1, 0, 1, true, false, false},
                      ServingCase{"fewerKitchenEmpty", 1, 0, 0, true, true, true},
                      ServingCase{"moreWithFoodLeft", 3, 1, 0, true, false, false},
                      ServingCase{"moreKitchenEmpty", 3, 0, 0, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelManager, ServingCompleteSwitchesFoodInputsOff) {
  KitchenScene s({.levelIndex = 1});
  s.tick();
  s.levelManager->StartLevel();
  Autopilot pilot(s);
  pilot.serveAutomatically = false;
  pilot.pickAutomatically = false;
  ASSERT_TRUE(pilot.runToState(LevelState::ProductPickState));
  // Placed before cooking starts and kept by reference, so the same piece can be checked with its
  // input on and again with it off.
  GrillFood& food = s.addFood(*s.boardSlots[0], FoodType::meat, FoodCategory::mainFood);
  s.tick();
  s.levelManager->PickCompleted();
  ASSERT_TRUE(s.reachState(LevelState::CookAndServeState));
  EXPECT_TRUE(food.isInputRunning);
  s.addFood(*s.plateSlots[0], FoodType::meat, FoodCategory::mainFood);
  s.addFood(*s.plateSlots[1], FoodType::pepper, FoodCategory::sideFood);
  // Two pieces on the plate match the order, so this release ends serving although food is left on
  // the board.
  s.release();
  EXPECT_EQ(s.levelManager->currentLevelState, LevelState::CookAndServeCompleteState);
  EXPECT_FALSE(food.isInputRunning);
}

TEST(LevelManager, TracesEachStateChange) {
  KitchenScene s({.levelIndex = 1});
  s.tick();
  s.levelManager->StartLevel();
  const auto trace = s.stateTrace();
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back().dump(), R"({"event":"levelState","state":"GrillPrepCamTransitionState","value":1,"level":1})");
}

TEST(LevelManager, StaysInNoneUntilStartLevel) {
  KitchenScene s({.levelIndex = 1});
  // 120 frames are 2 s at kFrame, time enough for a level that started by itself to show.
  s.tick(120);
  EXPECT_EQ(s.levelManager->currentLevelState, LevelState::None);
  EXPECT_TRUE(s.states().empty());
  EXPECT_TRUE(s.cameraManager->levelStartCam->activeSelf());
}

}  // namespace
