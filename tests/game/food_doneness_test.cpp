#include <gtest/gtest.h>

#include "game/kitchen/food_doneness.h"

using namespace ember::game;

TEST(FoodDoneness, TheClassOfAFoodIsTheFirstRuleItsTwoSidesMeet) {
  struct Row {
    float front, back;
    CookStatus previous, want;
  };
  constexpr auto raw = CookStatus::notCooked, rare = CookStatus::rare, medium = CookStatus::medium,
                 done = CookStatus::wellDone;
  const Row rows[] = {
      {0.0f, 0.0f, done, raw},       // a raw side makes it raw, whatever it was
      {1.0f, 0.09f, medium, raw},    // one side only: still raw
      {0.1f, 0.1f, raw, rare},       // both at the rare edge
      {0.2f, 0.339f, raw, rare},     // both rare
      {0.34f, 0.66f, rare, medium},  // both medium, both edges in
      {0.5f, 0.661f, medium, done},  // a side past medium
      {0.2f, 0.5f, rare, rare},      // mixed bands keep what it was
      {0.5f, 0.2f, medium, medium},
      {0.5f, 0.2f, raw, raw},
  };
  for (const Row& r : rows)
    EXPECT_EQ(food_doneness::classify(r.front, r.back, r.previous), r.want) << r.front << " / " << r.back;
}

TEST(FoodDoneness, ASideGainsSpeedTimesSecondsAndStopsAtOne) {
  EXPECT_FLOAT_EQ(food_doneness::cooked(0.2f, 1.0f, 0.25f), 0.45f);
  EXPECT_FLOAT_EQ(food_doneness::cooked(0.2f, 0.5f, 0.2f), 0.3f);
  EXPECT_EQ(food_doneness::cooked(0.9f, 1.0f, 3.0f), 1.0f);
  EXPECT_EQ(food_doneness::cooked(1.0f, 2.0f, 1.0f / 60.0f), 1.0f);
}
