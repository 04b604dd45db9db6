/*
 * Follows the coals' glow and the refire reset frame by frame on a PouchScene at 60 frames a
 * second. burnThemAll raises the amount in the materials' FireAmount vector; resetThemAllForRefire
 * fades it again, freezes the coals, waits, shrinks them and puts them back inactive with their
 * own scale. refire() runs such a reset to its end and records when each stage began, and
 * expectAllReturned checks the state left behind. The last two tests call ResetPouch after the
 * reset and then pour again.
 */
#include <gtest/gtest.h>

#include <set>

#include "pouch_scene.h"

using namespace ember;
using namespace ember::game;
using namespace ember::game::testing;

namespace {

float fireAmount(const std::shared_ptr<Material>& m) { return m->getVector("FireAmount").x; }

TEST(CoalBurn, RampWritesTwentyTwoRisingAmountsToEveryCoalFromZeroToAtMostTheFullGlow) {
  PouchScene s;
  s.pouch().burnThemAll();
  // The first amount is written at once, then one at the end of each frame.
  std::vector<float> written{fireAmount(s.pouch().coalMaterials[0])};
  // 40 frames go well past the 21 the ramp needs, so an amount written too late would be counted
  // as well.
  for (int i = 0; i < 40; ++i) {
    s.tick();
    const float now = fireAmount(s.pouch().coalMaterials[0]);
    if (now != written.back()) written.push_back(now);
  }
  // Steps of 0.5 / 60 = 0.00833 fit 21 times into 0.18, so with the starting 0 there are 22
  // amounts and the last is 0.175. The full 0.18 is not reached, hence the two bounds below.
  ASSERT_EQ(written.size(), 22u);
  EXPECT_EQ(written.front(), 0.0f);
  for (size_t i = 1; i < written.size(); ++i) EXPECT_NEAR(written[i] - written[i - 1], 0.5f / 60, 1e-5f);
  EXPECT_LE(written.back(), 0.18f);
  EXPECT_GT(written.back(), 0.18f - 0.5f / 60);
  for (const auto& m : s.pouch().coalMaterials) {
    EXPECT_EQ(fireAmount(m), written.back()) << "inactive coals glow too";
    EXPECT_EQ(m->getVector("FireAmount"), glm::vec4(written.back(), 0, 0, 0));
  }
}

/// What a refire reset did, frame by frame.
struct ResetTrace {
  std::vector<float> fade;    ///< distinct amounts written, in order
  int frozenFrame = -1;       ///< first frame with every coal kinematic
  int shrinkFrame = -1;       ///< first frame with every coal at scale 0.4
  int doneFrame = -1;         ///< frame IsCoalsResetted turned true
  bool sameScale = true;      ///< every coal had the same scale in every shrink frame
};

// Starts a reset and ticks until IsCoalsResetted, giving up after 599 frames with doneFrame still
// -1. Frame 0 is the call itself, whose first amount is put into `fade` before any tick.
ResetTrace refire(PouchScene& s) {
  ResetTrace r;
  auto& coals = s.pouch().generatedCoals;
  s.pouch().resetThemAllForRefire();
  r.fade.push_back(fireAmount(s.pouch().coalMaterials[0]));
  for (int frame = 1; frame < 600 && r.doneFrame < 0; ++frame) {
    s.tick();
    const float amount = fireAmount(s.pouch().coalMaterials[0]);
    if (amount != r.fade.back()) r.fade.push_back(amount);
    const bool frozen = std::all_of(coals.begin(), coals.end(), [](const Ref<Coal>& c) { return c->rb->isKinematic; });
    if (frozen && r.frozenFrame < 0) r.frozenFrame = frame;
    const float scale = coals[0]->transform().localScale().x;
    // An exact comparison works because the shrink begins by setting this scale on the coals,
    // whatever size they had.
    if (r.shrinkFrame < 0 && scale == 0.4f) r.shrinkFrame = frame;
    // Left out once the reset is done, because by then the coals have their own scales back, and
    // those may differ.
    if (r.shrinkFrame >= 0 && !s.pouch().IsCoalsResetted())
      for (const auto& c : coals) r.sameScale = r.sameScale && c->transform().localScale() == glm::vec3(scale);
    if (s.pouch().IsCoalsResetted()) r.doneFrame = frame;
  }
  return r;
}

// The state a coal must be in to be poured again: inactive, moved by physics, at its parent's
// origin, at its recorded startScale and with no leftover speed.
void expectAllReturned(PouchScene& s) {
  for (const auto& c : s.pouch().generatedCoals) {
    EXPECT_FALSE(c->gameObject().activeSelf());
    EXPECT_FALSE(c->rb->isKinematic) << "physics on for the next pour";
    EXPECT_EQ(c->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(c->transform().localScale(), c->startScale);
    EXPECT_EQ(c->rb->velocity(), glm::vec3(0.0f));
  }
}

TEST(CoalBurn, RefireRightAfterStartUpStillFadesShrinksAndReturnsEveryCoal) {
  PouchScene s({.poolCount = 10});
  const ResetTrace r = refire(s);
  ASSERT_GT(r.doneFrame, 0);
  EXPECT_EQ(r.fade.front(), 0.18f) << "from the full glow, whatever the coals had";
  EXPECT_GT(r.fade.back(), 0.0f) << "no final write of 0";
  EXPECT_LE(r.fade.back(), 0.5f / 60 + 1e-6f);
  for (size_t i = 1; i < r.fade.size(); ++i) EXPECT_LT(r.fade[i], r.fade[i - 1]);
  // 0.18 is written at the call, then 21 steps of 0.00833 lead down to 0.005 on frames 1 to 21, so
  // the freeze falls on frame 22.
  EXPECT_EQ(r.fade.size(), 22u);
  // Frozen right after the fade, 0.5 s still, then the shrink.
  EXPECT_EQ(r.frozenFrame, 22);
  // 0.5 s at 60 frames a second is 30 frames, give or take one for rounding.
  EXPECT_NEAR(r.shrinkFrame - r.frozenFrame, 30, 1);
  EXPECT_TRUE(r.sameScale);
  expectAllReturned(s);
  EXPECT_EQ(s.base().localPosition(), s.node(&PouchProbe::pouchStartPoint).localPosition())
      << "the pouch went back to its start";
}

struct ShrinkCase {
  int32_t coals;
  int frames;  ///< 8 / N seconds at 60 fps
};
// GoogleTest finds this by argument-dependent lookup, so a failure reads "10 coals" instead of the
// struct's raw bytes.
void PrintTo(const ShrinkCase& c, std::ostream* os) { *os << c.coals << " coals"; }

class CoalShrink : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(CoalShrink, LastsEightOverTheNumberOfCoals) {
  PouchScene s({.poolCount = GetParam().coals});
  const ResetTrace r = refire(s);
  ASSERT_GT(r.doneFrame, 0);
  EXPECT_NEAR(r.doneFrame - r.shrinkFrame, GetParam().frames, 1);
  expectAllReturned(s);
}

// 8 / 10 is 0.8 s, or 48 frames, and 8 / 80 is 0.1 s, or 6 frames.
INSTANTIATE_TEST_SUITE_P(CoalBurn, CoalShrink, ::testing::Values(ShrinkCase{10, 48}, ShrinkCase{80, 6}));

TEST(CoalBurn, SecondPourAfterARefireReusesTheCoalsFromTheFront) {
  PouchScene s({.dropEndSpeed = 3.0f, .poolCount = 4});
  s.pour();
  // A copy, not a reference, so the comparison after the second pour notices a coal added, dropped
  // or moved.
  const std::vector<Ref<Coal>> first = s.pouch().generatedCoals;
  ASSERT_GT(first.size(), 4u) << "the first pour grew the pool";
  for (const auto& c : first) EXPECT_NE(c->startScale, glm::vec3(0.0f)) << "recorded once active";
  s.tick(30);
  refire(s);
  EXPECT_TRUE(s.pouch().IsCoalsResetted());
  expectAllReturned(s);
  for (const auto& c : first) EXPECT_EQ(c->transform().localScale(), glm::vec3(0.5f)) << "the template's scale";

  // A shorter pour needs fewer coals than the pool holds: they come from the front.
  s.pouch().ResetPouch();
  // Four times the first speed ends the pour sooner, so part of the pool stays unused.
  s.pouch().pouchDropEndPoint.moveSpeed = 12.0f;
  s.pour();
  EXPECT_FALSE(s.pouch().IsCoalsResetted());
  EXPECT_EQ(s.pouch().generatedCoals, first) << "no new coal";
  const int active = s.activeCoals();
  ASSERT_GT(active, 0);
  ASSERT_LT(active, static_cast<int>(first.size()));
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(first[i]->gameObject().activeSelf(), static_cast<int>(i) < active) << "coal " << i;
}

TEST(CoalBurn, ARefireBeforeAnyPourLeavesEveryCoalWholeAndTheNextPourLandsOnTheBed) {
  // A first level that renews the fire resets a pool of coals that were never poured.
  PouchScene s({.dropEndSpeed = 3.0f, .poolCount = 40}, true);
  refire(s);
  ASSERT_TRUE(s.pouch().IsCoalsResetted());
  for (const auto& c : s.pouch().generatedCoals) {
    // These coals were never poured, yet their scale must be on record before the shrink changes
    // it; otherwise they could not get it back.
    const float authored = c->startScale.x;
    EXPECT_TRUE(authored == 0.5f || authored == 0.3f) << "a template's scale, got " << authored;
    EXPECT_EQ(c->transform().localScale(), glm::vec3(authored));
  }
  s.pouch().ResetPouch();
  s.pour();
  // Round coals may roll off the bed's edge later; each must have come to lie on it first.
  std::set<const Coal*> landed;
  for (int frame = 0; frame < 120; ++frame) {
    s.tick();
    for (const auto& c : s.pouch().generatedCoals) {
      const float y = c->transform().position().y;
      if (c->gameObject().activeSelf() && y > 0.0f && y < 1.0f && std::abs(c->rb->velocity().y) < 0.5f)
        landed.insert(c.get());
    }
  }
  const int poured = s.activeCoals();
  ASSERT_GT(poured, 0);
  EXPECT_EQ(static_cast<int>(landed.size()), poured) << "every poured coal came to lie on the bed";
  for (const auto& c : s.pouch().generatedCoals) {
    if (c->gameObject().activeSelf()) {
      EXPECT_EQ(c->transform().localScale(), c->startScale);
    }
  }
}

}  // namespace
