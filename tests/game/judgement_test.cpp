#include <gtest/gtest.h>

#include "level_autopilot.h"

using namespace ember;
using namespace ember::game;
using namespace ember::game::testing;

namespace {

struct Served {
  FoodType type;
  FoodCategory category;
  CookStatus status;
};

struct JudgementCase {
  const char* name;
  std::vector<Served> plate;
  std::vector<std::string> lines;  ///< the judgement's debug lines before "Final result is :"
  EndGameFeedback verdict;
  int32_t stars;
  bool happy;
  int32_t money;
  std::vector<FoodType> order = {FoodType::meat, FoodType::pepper};
  int32_t reward = 300;
};

void PrintTo(const JudgementCase& c, std::ostream* os) { *os << c.name; }

constexpr auto kMeat = FoodType::meat;
constexpr auto kPepper = FoodType::pepper;
constexpr auto kOnion = FoodType::onion;
constexpr auto kMain = FoodCategory::mainFood;
constexpr auto kSide = FoodCategory::sideFood;

class Judgement : public ::testing::TestWithParam<JudgementCase> {};

// The level ends by a release with board and grill empty, so every plate is judged, whatever
// its count.
TEST_P(Judgement, JudgesThePlateAgainstTheOrder) {
  const JudgementCase& c = GetParam();
  KitchenScene s({.levelIndex = 2, .levelCount = 2});  // entry 0, not the first play
  auto order = std::make_shared<SO_Recepie>();
  order->foodType = c.order;
  order->foodCookStatus = CookStatus::wellDone;
  s.levelManager->levels[0] = {order, c.reward};
  s.tick();
  s.levelManager->StartLevel();
  Autopilot pilot(s);
  pilot.serveAutomatically = false;
  ASSERT_TRUE(pilot.runToState(LevelState::CookAndServeState));
  for (size_t i = 0; i < c.plate.size(); ++i)
    s.addFood(*s.plateSlots[i], c.plate[i].type, c.plate[i].category, c.plate[i].status);
  s.tick();

  ScopedCapture log;
  s.release();
  ASSERT_EQ(s.levelManager->currentLevelState, LevelState::CookAndServeCompleteState);
  const double judged = Time::timeExact();

  std::vector<std::string> expected = c.lines;
  expected.push_back("Final result is :" + std::string(valueName(c.verdict)));
  std::vector<std::string> judgementLines;
  for (const auto& line : log.lines())
    if (line != "Game over grill and wood empty.") judgementLines.push_back(line);
  EXPECT_EQ(judgementLines, expected);

  // The customer acts at once; the screen opens 2 s later.
  ASSERT_EQ(s.customer->endings.size(), 1u);
  EXPECT_EQ(s.customer->endings[0].first, c.happy ? "happy" : "sad");
  EXPECT_EQ(s.customer->endings[0].second, c.verdict);
  EXPECT_TRUE(s.endGame->results.empty());
  ASSERT_TRUE(s.tickUntil([&] { return !s.endGame->results.empty(); }, 200));
  EXPECT_NEAR(s.endGame->results[0].time - judged, 2.0, 1.0 / 60 + 1e-6);
  EXPECT_EQ(s.endGame->results[0].stars, c.stars);
  EXPECT_EQ(s.endGame->results[0].money, c.money);
  EXPECT_EQ(log.lines().back(), "Level completed. Display end game result here.");
  EXPECT_TRUE(s.endGame->content->activeSelf());
  s.tick(60);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(s.endGame->stars[static_cast<size_t>(i)]->activeSelf(), i < c.stars);
  EXPECT_EQ(s.levelManager->currentLevelState, LevelState::CookAndServeCompleteState);
}

INSTANTIATE_TEST_SUITE_P(
    LevelManager, Judgement,
    ::testing::Values(
        JudgementCase{"perfect",
                      {{kMeat, kMain, CookStatus::wellDone}, {kPepper, kSide, CookStatus::notCooked}},
                      {"Main products are well cooked.", "ALL foods are correct."},
                      EndGameFeedback::none, 3, true, 300},
        JudgementCase{"missingSide",
                      {{kMeat, kMain, CookStatus::wellDone}},
                      {"Main products are well cooked.", "Missing side food."},
                      EndGameFeedback::missingSideFood, 2, false, 200},
        JudgementCase{"wrongDoneness",
                      {{kMeat, kMain, CookStatus::medium}, {kPepper, kSide, CookStatus::wellDone}},
                      {"Main products are not cooked well."},
                      EndGameFeedback::wrongCookedMainFood, 1, false, 100},
        JudgementCase{"wrongSide",
                      {{kMeat, kMain, CookStatus::wellDone}, {kOnion, kSide, CookStatus::wellDone}},
                      {"Main products are well cooked.", "Side foods are not correct."},
                      EndGameFeedback::wrongCookedFood, 2, false, 200},
        JudgementCase{"noMain",
                      {{kPepper, kSide, CookStatus::wellDone}, {kOnion, kSide, CookStatus::wellDone}},
                      {"There is no main product on plate."},
                      EndGameFeedback::noMainFood, 1, false, 100},
        JudgementCase{"rawBeforeWrong",
                      {{kMeat, kMain, CookStatus::rare}, {kMeat, kMain, CookStatus::notCooked}},
                      {"Main products are not cooked."},
                      EndGameFeedback::notCookedMainFood, 1, false, 100},
        JudgementCase{"emptyPlate",
                      {},
                      {"There is no main product on plate.", "Missing side food."},
                      EndGameFeedback::noMainFood, 1, false, 100},
        JudgementCase{"sameCountOtherKinds",
                      {{kMeat, kMain, CookStatus::wellDone},
                       {kPepper, kSide, CookStatus::wellDone},
                       {kPepper, kSide, CookStatus::wellDone}},
                      {"Main products are well cooked.", "Side foods are not correct."},
                      EndGameFeedback::wrongCookedFood, 2, false, 200,
                      {kMeat, kPepper, kMeat}},
        JudgementCase{"orderInAnyOrder",
                      {{kPepper, kSide, CookStatus::wellDone}, {kMeat, kMain, CookStatus::wellDone}},
                      {"Main products are well cooked.", "ALL foods are correct."},
                      EndGameFeedback::none, 3, true, 300},
        JudgementCase{"negativeMoney",
                      {{kMeat, kMain, CookStatus::medium}, {kPepper, kSide, CookStatus::wellDone}},
                      {"Main products are not cooked well."},
                      EndGameFeedback::wrongCookedMainFood, 1, false, -50,
                      {kMeat, kPepper}, 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Vocabulary, ValueNamesAreSpelledAsInData) {
  EXPECT_EQ(valueName(EndGameFeedback::none), "none");
  EXPECT_EQ(valueName(EndGameFeedback::missingSideFood), "missingSideFood");
  EXPECT_EQ(valueName(EndGameFeedback::wrongCookedFood), "wrongCookedFood");
  EXPECT_EQ(valueName(FoodType::spoiledMeat), "spoiledMeat");
  EXPECT_EQ(valueName(FoodType::onion), "onion");
  EXPECT_EQ(valueName(CookStatus::wellDone), "wellDone");
  EXPECT_EQ(valueName(PlacementSurface::fridgeBox), "fridgeBox");
  EXPECT_EQ(valueName(PositionType::outofScenePosition), "outofScenePosition");
  EXPECT_EQ(valueName(CameraState::ProductPickCam), "ProductPickCam");
  EXPECT_EQ(valueName(FoodCategory::sideFood), "sideFood");
  EXPECT_EQ(valueName(LevelState::CookAndServeCompleteState), "CookAndServeCompleteState");
  EXPECT_EQ(valueName(LevelState::ProductPickCamTransition), "ProductPickCamTransition");
  EXPECT_EQ(valueName(static_cast<FoodType>(9)), "");
  EXPECT_EQ(valueName(static_cast<LevelState>(-1)), "");
  EXPECT_EQ(static_cast<int32_t>(FoodType::onion), 8);
  EXPECT_EQ(static_cast<int32_t>(EndGameFeedback::wrongCookedFood), 5);
  EXPECT_EQ(static_cast<int32_t>(LevelState::CookAndServeCompleteState), 12);
}

}  // namespace
