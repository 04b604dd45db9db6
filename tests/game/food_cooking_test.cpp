// Cooking on the grill: one side at a time, the doneness classes, the shader parameters and
// the slider. The food lies on a grill slot with isOnGrill set, as a drop would leave it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/material.h"
#include "game/kitchen/cook_thresholds.h"
#include "tests/game/food_scene.h"

namespace ember::game::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;
using Side = GrillFood::CookSide;

struct GrillTable {
  FoodScene s;
  FoodPlacementPoint& slot = s.slot("GrillSlot", {0, 0, 0}, PlacementSurface::grill);
  GrillFood& food = s.food(slot);
  GrillTable() { s.build(); }
  void cookOn(Side side) {
    food.isOnGrill = true;
    food.currentCookSide = side;
  }
  float amount(Side side) const { return side == Side::front ? food.frontCookAmount : food.backCookAmount; }
  /// Cooks `side` until it reaches at least `target`.
  void cookUntil(Side side, float target) {
    cookOn(side);
    while (amount(side) < target) s.tick();
  }
};

struct StatusCase {
  float front;
  float back;
  CookStatus before;
  CookStatus expected;
};

class CookStatusTable : public ::testing::TestWithParam<StatusCase> {};

// cookSpeed 0: the frame step classifies the amounts as they stand.
TEST_P(CookStatusTable, TakesTheFirstRuleThatApplies) {
  const StatusCase& c = GetParam();
  GrillTable t;
  t.food.cookSpeed = 0.0f;
  t.food.frontCookAmount = c.front;
  t.food.backCookAmount = c.back;
  t.food.cookStatus = c.before;
  t.cookOn(Side::front);
  t.s.tick();
  EXPECT_EQ(t.food.cookStatus, c.expected) << "F " << c.front << " B " << c.back;
}

using CS = CookStatus;
INSTANTIATE_TEST_SUITE_P(
    GrillFood, CookStatusTable,
    ::testing::Values(
        StatusCase{0.0f, 0.0f, CS::wellDone, CS::notCooked},     // rule 1 before everything
        StatusCase{0.09f, 1.0f, CS::medium, CS::notCooked},      // rule 1 beats one burnt side
        StatusCase{0.1f, 0.1f, CS::notCooked, CS::rare},         // 0.1 is in the rare band
        StatusCase{0.33f, 0.2f, CS::notCooked, CS::rare},
        StatusCase{0.34f, 0.34f, CS::rare, CS::medium},          // 0.34 is in the medium band
        StatusCase{0.66f, 0.5f, CS::rare, CS::medium},           // 0.66 still medium
        StatusCase{0.67f, 0.5f, CS::medium, CS::wellDone},
        StatusCase{0.2f, 0.9f, CS::notCooked, CS::wellDone},     // rule 4 with a rare side
        StatusCase{0.2f, 0.5f, CS::rare, CS::rare},              // rule 5 keeps the class
        StatusCase{0.5f, 0.2f, CS::medium, CS::medium},
        StatusCase{0.5f, 0.2f, CS::notCooked, CS::notCooked}));

// The bot and the turn-over hint take a side off at its aim: both sides there must be judged
// what the order asked for, and a well-done aim must not sear the food.
TEST(GrillFood, BothSidesAtTheAimOfADonenessAreJudgedThatDoneness) {
  constexpr float searFrom = 0.8f;
  for (CookStatus wanted : {CS::notCooked, CS::rare, CS::medium, CS::wellDone}) {
    GrillTable t;
    t.food.cookSpeed = 0.0f;
    t.food.frontCookAmount = t.food.backCookAmount = cook_thresholds::aim(wanted, searFrom);
    t.cookOn(Side::front);
    t.s.tick();
    EXPECT_EQ(t.food.cookStatus, wanted) << valueName(wanted);
  }
  EXPECT_EQ(cook_thresholds::aim(CS::wellDone, searFrom), searFrom);
}

TEST(GrillFood, FrontRareThenBackKeepsRareIntoTheMediumBand) {
  GrillTable t;
  t.cookUntil(Side::front, 0.2f);
  ASSERT_LT(t.food.frontCookAmount, 0.34f);
  t.cookOn(Side::back);
  while (t.food.backCookAmount < 0.66f) {
    t.s.tick();
    const float b = t.food.backCookAmount;
    const CookStatus expected = b < 0.1f ? CS::notCooked : b <= 0.66f ? CS::rare : CS::wellDone;
    EXPECT_EQ(t.food.cookStatus, expected) << "back " << b;
  }
  EXPECT_EQ(t.food.cookStatus, CS::wellDone);
}

TEST(GrillFood, FrontMediumThenBackIsNotCookedUntilTheBackReachesMedium) {
  GrillTable t;
  t.cookUntil(Side::front, 0.5f);
  t.cookOn(Side::back);
  bool sawMedium = false;
  while (t.food.backCookAmount < 0.8f) {
    t.s.tick();
    const float b = t.food.backCookAmount;
    const CookStatus expected = b < 0.34f ? CS::notCooked : b <= 0.66f ? CS::medium : CS::wellDone;
    EXPECT_EQ(t.food.cookStatus, expected) << "back " << b;
    sawMedium = sawMedium || expected == CS::medium;
  }
  EXPECT_TRUE(sawMedium);
  EXPECT_EQ(t.food.cookStatus, CS::wellDone);
}

TEST(GrillFood, OneSideOnlyStaysNotCookedAndAFoodOffTheGrillNeverCooks) {
  GrillTable t;
  t.cookOn(Side::front);
  t.s.tick(150);
  EXPECT_EQ(t.food.frontCookAmount, 1.0f);
  EXPECT_EQ(t.food.backCookAmount, 0.0f);
  EXPECT_EQ(t.food.cookStatus, CS::notCooked);

  GrillTable idle;
  idle.s.tick(120);
  EXPECT_EQ(idle.food.frontCookAmount, 0.0f);
  EXPECT_EQ(idle.food.backCookAmount, 0.0f);
  EXPECT_EQ(idle.food.cookStatus, CS::notCooked);
  EXPECT_FALSE(idle.food.smokeParticle->activeSelf());
  EXPECT_FALSE(idle.food.cookSlider->gameObject().activeSelf());
}

TEST(GrillFood, TheAmountStopsAtExactlyOneWithBurnZeroEvenAfterLargeSteps) {
  GrillTable t;
  t.food.cookSpeed = 25.0f;  // 0.42 a frame
  t.cookOn(Side::back);
  t.s.tick();
  EXPECT_NEAR(t.food.backCookAmount, 25.0f * kDt, 1e-6);
  t.s.tick(3);
  EXPECT_EQ(t.food.backCookAmount, 1.0f);
  for (const auto& m : t.food.backRenderer->materials()) {
    EXPECT_EQ(m->getFloat("_CookAmount", -1), 1.0f);
    EXPECT_EQ(m->getFloat("_GrillTexOpacity", -1), 1.0f);
    EXPECT_EQ(m->getFloat("BurnAmount", -1), 0.0f);
  }
  EXPECT_EQ(t.food.cookSlider->cookSlider->value, 1.0f);
}

// A side's materials take the amount; the burn parameter only past 0.66, so up to there the
// authored value stays. The other side and its materials are not touched.
TEST(GrillFood, SetsTheShaderParametersOfEveryMaterialOfTheCookingSide) {
  GrillTable t;
  auto burnt = std::make_shared<Material>();
  burnt->setFloat("BurnAmount", 0.8f);
  t.food.frontRenderer->setSharedMaterials({burnt, burnt});
  t.food.backRenderer->setSharedMaterials({burnt});
  t.food.cookParameter = "Doneness";
  t.cookOn(Side::front);
  while (t.food.frontCookAmount < 0.9f) {
    t.s.tick();
    const float a = t.food.frontCookAmount;
    for (const auto& m : t.food.frontRenderer->materials()) {
      EXPECT_EQ(m->getFloat("Doneness", -1), a);
      EXPECT_EQ(m->getFloat("_GrillTexOpacity", -1), a);
      EXPECT_FLOAT_EQ(m->getFloat("BurnAmount", -1), a > 0.66f ? 1.0f - a : 0.8f) << "amount " << a;
      EXPECT_FALSE(m->hasFloat("_CookAmount"));
    }
  }
  const Material& back = t.food.backRenderer->material();
  EXPECT_FALSE(back.hasFloat("Doneness"));
  EXPECT_EQ(back.getFloat("BurnAmount", -1), 0.8f);
  EXPECT_EQ(t.food.backCookAmount, 0.0f);
}

struct BandCase {
  float otherSide;  ///< the back's amount, set beforehand
  int frames;       ///< frames of front cooking at cookSpeed 1
  CookStatus expected;
};

class BandCrossing : public ::testing::TestWithParam<BandCase> {};

// With cookSpeed 1 a frame of 1/60 s adds 1/60: the bands change at 0.1, 0.34 and 0.66 s.
TEST_P(BandCrossing, FollowsTheSecondsOfCooking) {
  const BandCase& c = GetParam();
  GrillTable t;
  t.food.backCookAmount = c.otherSide;
  t.cookOn(Side::front);
  t.s.tick(c.frames);
  EXPECT_NEAR(t.food.frontCookAmount, c.frames * kDt, 1e-5);
  EXPECT_EQ(t.food.cookStatus, c.expected);
}

INSTANTIATE_TEST_SUITE_P(GrillFood, BandCrossing,
                         ::testing::Values(BandCase{0.2f, 5, CS::notCooked}, BandCase{0.2f, 7, CS::rare},
                                           BandCase{0.2f, 20, CS::rare}, BandCase{0.5f, 20, CS::notCooked},
                                           BandCase{0.5f, 21, CS::medium}, BandCase{0.5f, 39, CS::medium},
                                           BandCase{0.5f, 40, CS::wellDone}, BandCase{0.5f, 60, CS::wellDone}));

TEST(GrillFood, TheMidBandShowsTheMeanOneFrameLateAndKeepsItOffTheGrill) {
  GrillTable t;
  t.food.backCookAmount = 0.4f;
  t.cookOn(Side::front);
  for (int i = 0; i < 10; ++i) {
    const float before = t.food.frontCookAmount;
    t.s.tick();
    EXPECT_EQ(t.food.midRenderer->material().getFloat("_CookAmount", -1), (before + 0.4f) * 0.5f);
  }
  const float shown = t.food.midRenderer->material().getFloat("_CookAmount", -1);
  t.food.isOnGrill = false;
  t.s.tick(5);
  EXPECT_EQ(t.food.midRenderer->material().getFloat("_CookAmount", -1), shown);
  EXPECT_LT(shown, (t.food.frontCookAmount + t.food.backCookAmount) * 0.5f);
}

TEST(GrillFood, OnTheGrillTheSliderAndSmokeShowAndTheSliderFollowsTheCookingSide) {
  GrillTable t;
  t.food.frontCookAmount = 0.7f;
  t.cookOn(Side::back);
  t.s.tick(6);
  EXPECT_TRUE(t.food.smokeParticle->activeSelf());
  EXPECT_TRUE(t.food.cookSlider->gameObject().activeSelf());
  EXPECT_EQ(t.food.cookSlider->cookSlider->value, t.food.backCookAmount);
}

TEST(GrillFood, MaxCookAmountTwoOnlyHalvesTheSlider) {
  FoodScene s;
  FoodPlacementPoint& slot = s.slot("GrillSlot", {0, 0, 0}, PlacementSurface::grill);
  GrillFood& food = s.food(slot);
  food.maxCookAmount = 2.0f;
  s.build();
  EXPECT_EQ(food.cookSlider->cookSlider->maxValue, 2.0f);
  food.isOnGrill = true;
  s.tick(120);
  EXPECT_EQ(food.frontCookAmount, 1.0f);
  EXPECT_EQ(food.cookSlider->cookSlider->value, 1.0f);
  EXPECT_EQ(food.cookSlider->cookSlider->normalizedValue(), 0.5f);
}

}  // namespace
}  // namespace ember::game::testing
