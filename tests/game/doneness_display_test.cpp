// What the player reads of a food's doneness: the bar's zones and marks (CookSlider) and the
// sear and smoke past well done (FoodLook). The cooking itself is food_cooking_test's.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/flow/level_manager.h"
#include "game/kitchen/food_look.h"
#include "tests/game/food_scene.h"

namespace ember::game::testing {
namespace {

using Side = GrillFood::CookSide;

/// A food on a grill slot whose bar has the four zones, the frame, both ticks and the word,
/// and whose look has a smoke effect; optionally a level manager holding an order.
struct DonenessTable {
  FoodScene s;
  FoodPlacementPoint& slot = s.slot("GrillSlot", {0, 0, 0}, PlacementSurface::grill);
  GrillFood& food = s.food(slot);
  CookSlider& bar = *food.cookSlider;
  FoodLook* look = nullptr;
  ParticleSystem* smoke = nullptr;

  explicit DonenessTable(std::optional<CookStatus> ordered = std::nullopt, float maxCookAmount = 1.0f) {
    World& w = s.engine.world();
    food.maxCookAmount = maxCookAmount;
    GameObject& barObject = bar.gameObject();
    const auto part = [&](const char* name) -> UiRect& {
      return w.createObject(name, &barObject.transform()).addComponent<UiRect>();
    };
    bar.rawZone = &part("RawZone");
    bar.rareZone = &part("RareZone");
    bar.mediumZone = &part("MediumZone");
    bar.wellDoneZone = &part("WellDoneZone");
    bar.wantedMark = &part("Wanted");
    bar.cookMark = &part("CookMark");
    bar.upMark = &part("UpMark");
    const auto words = [&](const char* name) -> Text& {
      GameObject& o = w.createObject(name, &barObject.transform());
      o.addComponent<UiRect>();
      return o.addComponent<Text>();
    };
    bar.classText = &words("Word");
    bar.topText = &words("Top");
    bar.underText = &words("Under");
    bar.wantedText = &words("Order");
    smoke = &food.smokeParticle->addComponent<ParticleSystem>();
    smoke->startColorMin = smoke->startColorMax = {0.8f, 0.8f, 0.8f, 0.5f};
    smoke->emissionRate = 8.0f;
    look = &food.gameObject().addComponent<FoodLook>();
    look->smoke = smoke;
    if (ordered) {
      // Never started: it only holds the current order.
      GameObject& managers = w.createObject("Managers");
      managers.setActive(false);
      auto& levels = managers.addComponent<LevelManager>();
      auto recepie = std::make_shared<SO_Recepie>();
      recepie->foodCookStatus = *ordered;
      levels.currentLevel.levelRecepie = recepie;
    }
    s.build();
  }
  void cookOn(Side side) {
    food.isOnGrill = true;
    food.currentCookSide = side;
  }
  /// The bar is switched on by the cooking step and shows from the frame after.
  void tick() { s.tick(2); }
};

float spanFrom(const Ref<UiRect>& r) { return r->anchorMin.x; }
float spanTo(const Ref<UiRect>& r) { return r->anchorMax.x; }

// The zone edges are the thresholds of the judgement, on the slider's scale.
TEST(CookSlider, LaysItsZonesOutFromTheCookThresholds) {
  DonenessTable t;
  EXPECT_EQ(spanFrom(t.bar.rawZone), 0.0f);
  EXPECT_EQ(spanTo(t.bar.rawZone), 0.1f);
  EXPECT_EQ(spanFrom(t.bar.rareZone), 0.1f);
  EXPECT_EQ(spanTo(t.bar.rareZone), 0.34f);
  EXPECT_EQ(spanFrom(t.bar.mediumZone), 0.34f);
  EXPECT_EQ(spanTo(t.bar.mediumZone), 0.66f);
  EXPECT_EQ(spanFrom(t.bar.wellDoneZone), 0.66f);
  EXPECT_EQ(spanTo(t.bar.wellDoneZone), 1.0f);
}

// maxCookAmount only rescales the bar: the zones shrink with the value, so the value still
// lies in the zone of its class.
TEST(CookSlider, ZonesFollowTheSlidersScale) {
  DonenessTable t(std::nullopt, 2.0f);
  EXPECT_FLOAT_EQ(spanTo(t.bar.rareZone), 0.17f);
  EXPECT_FLOAT_EQ(spanTo(t.bar.mediumZone), 0.33f);
  EXPECT_FLOAT_EQ(spanTo(t.bar.wellDoneZone), 0.5f);
}

TEST(CookSlider, TicksAndWordsFollowBothSidesAndTheJudgedClass) {
  DonenessTable t;
  t.food.cookSpeed = 0.0f;
  t.food.frontCookAmount = 0.5f;
  t.food.backCookAmount = 0.2f;
  t.cookOn(Side::back);
  t.tick();
  EXPECT_FLOAT_EQ(spanFrom(t.bar.cookMark), 0.2f);
  EXPECT_FLOAT_EQ(spanFrom(t.bar.upMark), 0.5f);
  EXPECT_EQ(t.bar.topText->text, "Top: Medium");
  EXPECT_EQ(t.bar.underText->text, "Under: Rare");
  // Mixed bands keep the class it had: still judged raw, though neither side is.
  EXPECT_EQ(t.food.cookStatus, CookStatus::notCooked);
  EXPECT_EQ(t.bar.classText->text, "Not done yet");
  t.food.backCookAmount = 0.4f;
  t.tick();
  EXPECT_EQ(t.bar.classText->text, "Medium");
  EXPECT_EQ(t.bar.underText->text, "Under: Medium");
  EXPECT_FLOAT_EQ(spanFrom(t.bar.cookMark), 0.4f);
  // Turned over: the medium side that cooked now faces up.
  t.cookOn(Side::front);
  t.tick();
  EXPECT_FLOAT_EQ(spanFrom(t.bar.upMark), 0.4f);
  EXPECT_EQ(t.bar.topText->text, "Top: Medium");
}

// What the player reads is what the plate will be judged by; a raw food says which side is raw.
TEST(CookSlider, WordsTheJudgedClassAndTheRawSide) {
  struct Case {
    CookStatus judged;
    float top, under;
    const char* words;
  };
  const Case cases[] = {
      {CookStatus::notCooked, 0.0f, 0.0f, "Raw"},
      {CookStatus::notCooked, 0.05f, 0.9f, "Raw on top"},
      {CookStatus::notCooked, 0.7f, 0.09f, "Raw below"},
      {CookStatus::notCooked, 0.5f, 0.2f, "Not done yet"},
      {CookStatus::rare, 0.2f, 0.4f, "Rare"},
      {CookStatus::medium, 0.5f, 0.5f, "Medium"},
      {CookStatus::wellDone, 0.05f, 1.0f, "Well done"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CookSlider::classWords(c.judged, c.top, c.under), c.words) << c.top << " / " << c.under;
  // Each side's band uses the judgement's own edges.
  EXPECT_EQ(CookSlider::sideBand(0.0999f), CookStatus::notCooked);
  EXPECT_EQ(CookSlider::sideBand(0.1f), CookStatus::rare);
  EXPECT_EQ(CookSlider::sideBand(0.34f), CookStatus::medium);
  EXPECT_EQ(CookSlider::sideBand(0.66f), CookStatus::medium);
  EXPECT_EQ(CookSlider::sideBand(0.6601f), CookStatus::wellDone);
}

TEST(CookSlider, FramesTheOrdersZoneOnAMainFoodOnly) {
  {
    DonenessTable t(CookStatus::wellDone);
    t.cookOn(Side::front);
    t.tick();
    ASSERT_TRUE(t.bar.wantedMark->gameObject().activeSelf());
    EXPECT_EQ(spanFrom(t.bar.wantedMark), 0.66f);
    EXPECT_EQ(spanTo(t.bar.wantedMark), 1.0f);
    EXPECT_EQ(t.bar.wantedText->text, "Order: Well done");
  }
  {
    DonenessTable t(CookStatus::rare);
    t.food.foodCategory = FoodCategory::sideFood;
    t.cookOn(Side::front);
    t.tick();
    EXPECT_FALSE(t.bar.wantedMark->gameObject().activeSelf());
    EXPECT_EQ(t.bar.wantedText->text, "Order: any") << "a side food's doneness is not judged";
  }
  {
    DonenessTable t;
    t.cookOn(Side::front);
    t.tick();
    EXPECT_FALSE(t.bar.wantedMark->gameObject().activeSelf()) << "no order, no frame";
  }
}

// The char of the cooking side is 0 through well done up to charFrom, then rises every frame
// to 1 at the maximum; the side facing up keeps none. Every material hears of it, and the smoke
// greys and thickens.
TEST(FoodLook, CharRisesPastWellDoneOnTheCookingSideOnly) {
  DonenessTable t;
  t.food.cookSpeed = 1.0f;
  t.cookOn(Side::front);
  float last = 0.0f;
  while (t.food.frontCookAmount < 1.0f) {
    t.s.tick();
    const float a = t.food.frontCookAmount;
    const float charred = t.food.frontRenderer->material().getFloat("_FrontChar", -1.0f);
    if (a <= t.look->charFrom + 1e-4f) {
      EXPECT_EQ(charred, 0.0f) << "amount " << a;
    } else if (a < 0.99f) {
      EXPECT_GT(charred, last) << "amount " << a;
    } else {
      EXPECT_GE(charred, last) << "amount " << a;
    }
    last = charred;
    EXPECT_EQ(t.food.midRenderer->material().getFloat("_FrontChar", -1.0f), charred);
    EXPECT_EQ(t.food.backRenderer->material().getFloat("_BackChar", -1.0f), 0.0f);
  }
  t.s.tick();
  EXPECT_FLOAT_EQ(t.food.frontRenderer->material().getFloat("_FrontChar", -1.0f), 1.0f);
  EXPECT_EQ(t.smoke->startColorMax, t.look->charSmokeColor);
  EXPECT_FLOAT_EQ(t.smoke->emissionRate, 8.0f * t.look->charSmokeRate);
  // Turned over, the raw side cooks: clean smoke again, the charred side keeps its char.
  t.cookOn(Side::back);
  t.s.tick();
  EXPECT_EQ(t.smoke->startColorMax, glm::vec4(0.8f, 0.8f, 0.8f, 0.5f));
  EXPECT_FLOAT_EQ(t.food.backRenderer->material().getFloat("_FrontChar", -1.0f), 1.0f);
}

TEST(FoodLook, GivesEveryMaterialTheBandEdgesOfTheJudgement) {
  DonenessTable t;
  for (const Ref<MeshRenderer>* r : {&t.food.frontRenderer, &t.food.midRenderer, &t.food.backRenderer}) {
    const Material& m = (*r)->material();
    EXPECT_EQ(m.getFloat("_RareFrom", -1.0f), 0.1f);
    EXPECT_EQ(m.getFloat("_MediumFrom", -1.0f), 0.34f);
    EXPECT_EQ(m.getFloat("_WellDoneAbove", -1.0f), 0.66f);
  }
}

}  // namespace
}  // namespace ember::game::testing
