// The money of a level from its reward and the stars of its plate.
#include <gtest/gtest.h>

#include "game/flow/level_payout.h"

using ember::game::levelPayout;

namespace {

struct PayoutCase {
  int32_t reward;
  int32_t stars;
  int32_t money;
};

TEST(LevelPayout, PaysTheRewardLessOneHundredForEachMissingStar) {
  const PayoutCase cases[] = {
      {300, 3, 300}, {300, 2, 200}, {300, 1, 100},  // the reward of a three-star plate
      {450, 2, 350}, {250, 1, 50},                  //
      {200, 1, 0},                                  // nothing earned, nothing lost
      {150, 1, -50},                                // no lower bound: a cheap level can cost money
      {0, 3, 0},     {0, 1, -200},
  };
  for (const PayoutCase& c : cases)
    EXPECT_EQ(levelPayout(c.reward, c.stars), c.money) << "reward " << c.reward << ", " << c.stars << " stars";
}

}  // namespace
