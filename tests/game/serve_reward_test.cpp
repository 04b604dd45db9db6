// The serve's coins as rules: how many fly for a result, when the last has landed, and the
// path each takes from the plate to the money display.
#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/serve_reward.h"

namespace ember::game {
namespace {

struct CoinCase {
  const char* name;
  int32_t stars;
  int32_t money;
  int32_t coins;
};

void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.name; }

class ServeRewardCoins : public ::testing::TestWithParam<CoinCase> {};

TEST_P(ServeRewardCoins, AFewAStarForMoneyEarnedAndNoMoreThanTheImages) {
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  GameObject& overlay = engine.world().createObject("Overlay");
  auto& reward = overlay.addComponent<ServeReward>();
  for (int i = 0; i < 7; ++i)
    reward.coins.push_back(&engine.world().createObject("Coin", &overlay.transform()).addComponent<UiRect>());
  reward.coinsPerStar = 3;
  const CoinCase& c = GetParam();
  EXPECT_EQ(reward.coinCount(c.stars, c.money), c.coins);
}

INSTANTIATE_TEST_SUITE_P(Serve, ServeRewardCoins,
                         ::testing::Values(CoinCase{"oneStar", 1, 50, 3}, CoinCase{"twoStars", 2, 200, 6},
                                           // nine would fly, but only seven images are authored
                                           CoinCase{"threeStarsCappedByTheImages", 3, 300, 7},
                                           CoinCase{"nothingEarned", 1, 0, 0}, CoinCase{"aLoss", 1, -50, 0}),
                         [](const ::testing::TestParamInfo<CoinCase>& info) { return std::string(info.param.name); });

TEST(ServeReward, TheLastCoinLandsAndTheSwellIsGoneAfterTheDelayTheStaggerTheFlightAndTheSwell) {
  ServeReward reward;
  reward.coinDelay = 0.3f;
  reward.coinInterval = 0.07f;
  reward.coinFlightTime = 0.7f;
  reward.swellTime = 0.15f;
  EXPECT_FLOAT_EQ(reward.finishedAfter(9), 0.3f + 8 * 0.07f + 0.7f + 0.15f);
  EXPECT_FLOAT_EQ(reward.finishedAfter(1), 0.3f + 0.7f + 0.15f);
  EXPECT_EQ(reward.finishedAfter(0), 0.0f);
}

// From the plate to the display, out to the right of both on the way: the money sits at the
// right edge, the customer's bubble above the plate.
TEST(ServeReward, ACoinLeavesThePlateSwingsOutRightAndEndsOnTheDisplay) {
  const glm::vec2 plate{600.0f, 1100.0f}, display{790.0f, 1820.0f};
  EXPECT_EQ(ServeReward::flightPoint(plate, display, 200.0f, 0.0f, 0.0f), plate);
  EXPECT_EQ(ServeReward::flightPoint(plate, display, 200.0f, 0.0f, 1.0f), display);
  EXPECT_EQ(ServeReward::flightPoint(plate, display, 200.0f, 0.0f, 1.5f), display) << "past the end it stays";
  float lastY = plate.y;
  for (float t = 0.1f; t < 1.0f; t += 0.1f) {
    const glm::vec2 at = ServeReward::flightPoint(plate, display, 200.0f, 0.0f, t);
    // The straight line's x at this height.
    const float straight = plate.x + (display.x - plate.x) * (at.y - plate.y) / (display.y - plate.y);
    EXPECT_GT(at.x, straight) << "t " << t;
    EXPECT_GT(at.y, lastY) << "always on the way up, t " << t;
    lastY = at.y;
  }
  EXPECT_GT(ServeReward::flightPoint(plate, display, 200.0f, 0.0f, 0.6f).x, display.x) << "out past the display";
}

}  // namespace
}  // namespace ember::game
