#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "pouch_scene.h"

using namespace ember;
using namespace ember::game;
using namespace ember::game::testing;

namespace {

// The angle in degrees of the turn from one rotation to the other. A quaternion and its negative
// are the same rotation, hence the absolute value, and the cap at 1 keeps a rounded-up dot product
// from making acos return NaN. A dot product of 0.7071 gives 2 * 45 = 90 degrees.
float angleBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST(Pouch, StartsAtItsStartPointClosedWithAnInactivePoolOfTemplateCopies) {
  PouchScene s({}, true);
  EXPECT_EQ(s.base().localPosition(), s.node(&PouchProbe::pouchStartPoint).localPosition());
  EXPECT_EQ(s.rig->mouth->blendShapeWeight(0), 0.0f);
  ASSERT_EQ(s.pouch().generatedCoals.size(), 16u);
  ASSERT_EQ(s.pouch().coalMaterials.size(), 16u);
  std::set<float> scales;
  for (size_t i = 0; i < 16; ++i) {
    Coal& coal = *s.pouch().generatedCoals[i];
    EXPECT_FALSE(coal.gameObject().activeSelf());
    EXPECT_EQ(coal.transform().parent(), &s.rig->coals->transform());
    EXPECT_EQ(coal.transform().localPosition(), glm::vec3(0.1f, 0.2f, 0.3f)) << "the template's placement";
    EXPECT_NE(coal.rb.get(), nullptr);
    EXPECT_EQ(coal.startScale, coal.transform().localScale()) << "the authored scale, recorded though inactive";
    // The two lists run in parallel: entry i of coalMaterials is the first material of coal i.
    EXPECT_EQ(s.pouch().coalMaterials[i].get(), coal.getComponent<MeshRenderer>()->materials().front().get());
    scales.insert(coal.transform().localScale().x);
  }
  EXPECT_EQ(scales.size(), 2u) << "templates are picked at random";
}

// At speed 2 the move takes 1/2 s after the 0.25 s delay, 0.75 s in all, checked to within one
// frame.
TEST(Pouch, EntryEasesOutBackForDelayPlusOneOverSpeedWithoutASnap) {
  PouchScene s({.openingSpeed = 2.0f});
  const glm::vec3 from = s.base().localPosition();
  const glm::vec3 to = s.node(&PouchProbe::pouchOpenningPoint).localPosition();
  const double start = Time::timeExact();
  s.pouch().MoveOpenningPoint(0.25f, [&] { ++s.arrivals; });
  std::vector<glm::vec3> path;
  // The cap on the path ends the loop if the callback never comes, and the assertion after it then
  // fails.
  while (s.arrivals == 0 && path.size() < 200) {
    s.engine.tick();
    path.push_back(s.base().localPosition());
  }
  ASSERT_EQ(s.arrivals, 1);
  EXPECT_NEAR(Time::timeExact() - start, 0.25 + 0.5, 1.0 / 60 + 1e-6);
  // The 30 frames before the arrival's are the steps, each writing the eased point for its t.
  ASSERT_GT(path.size(), 31u);
  EXPECT_EQ(path[path.size() - 2], path.back()) << "the arrival frame writes nothing";
  // The first step is written at t = 0, which is the start point itself. Each frame adds 1/60 * 2
  // = 1/30, so the 30th and last step is at t = 29/30.
  float t = 0.0f;
  float lowest = from.y;
  for (size_t k = 0; k < 30; ++k) {
    // The last entry is the arrival frame, so the steps begin 31 entries from the end and k = 29
    // lands on the one just before it.
    const glm::vec3& p = path[path.size() - 31 + k];
    EXPECT_NEAR(glm::distance(p, math::easeOutBack(from, to, t)), 0.0f, 1e-4f) << "t = " << t;
    lowest = std::min(lowest, p.y);
    t += s.kDt * 2.0f;
  }
  EXPECT_LT(lowest, to.y - 0.25f) << "it overshoots by up to a tenth of the distance (3)";
  // With 29/30 as the last t written, the pouch rests slightly off the target, so only the looser
  // check on the next line can hold.
  EXPECT_NE(s.base().localPosition(), to) << "no final snap";
  EXPECT_NEAR(s.base().localPosition().y, to.y, 0.01f);
  s.tick(5);
  EXPECT_EQ(s.arrivals, 1);
}

// One rub: the pointer movements, one per held frame, and what they should leave behind.
struct RubCase {
  const char* name;
  std::vector<glm::vec2> moves;
  float value;  ///< the mouth's opening after the moves
  bool opened;
};
void PrintTo(const RubCase& c, std::ostream* os) { *os << c.name; }

class PouchRub : public ::testing::TestWithParam<RubCase> {};

// Each unit of horizontal movement adds 0.15 whatever its direction, so 600 gives 90 and two of
// them reach the maximum of 180. 599 and 600 give 89.85 + 90 = 179.85, which is not yet open, and
// 1000 twice would give 300 but is held at 180.
TEST_P(PouchRub, OpensByFifteenHundredthsOfTheHorizontalMovement) {
  const RubCase& c = GetParam();
  PouchScene s;
  s.enter();
  s.rub(c.moves);
  // The release clears swipeDelta, which otherwise keeps its last value while nothing is held.
  s.release();
  EXPECT_FLOAT_EQ(s.pouch().currentBlendShapeValue, c.value);
  EXPECT_FLOAT_EQ(s.rig->mouth->blendShapeWeight(0), c.value);
  EXPECT_EQ(s.pouch().isPouchOpened, c.opened);
  // Opened, it is on its way to pour; closed, it waits where the entry left it.
  const glm::vec3 before = s.base().localPosition();
  s.tick(2);
  EXPECT_EQ(s.base().localPosition() != before, c.opened);
}

INSTANTIATE_TEST_SUITE_P(Pouch, PouchRub,
                         ::testing::Values(RubCase{"twice600", {{600, 0}, {600, 0}}, 180.0f, true},
                                           RubCase{"backAndForth", {{600, 0}, {-600, 0}}, 180.0f, true},
                                           RubCase{"599then600", {{599, 0}, {600, 0}}, 179.85f, false},
                                           RubCase{"verticalOnly", {{0, 900}, {0, -900}, {0, 900}}, 0.0f, false},
                                           RubCase{"beyondTheMaximum", {{1000, 0}, {1000, 0}}, 180.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pouch, StillListeningJustBelowTheMaximumAndNotAfterReachingIt) {
  PouchScene s;
  s.enter();
  s.rub({{599, 0}, {600, 0}});
  ASSERT_FALSE(s.pouch().isPouchOpened);
  // The missing 0.15 comes from a single unit of movement, taking 179.85 to 180.
  s.rub({{1, 0}});
  EXPECT_TRUE(s.pouch().isPouchOpened);
  // The listener stopped on that frame: with the mouth closed again, rubbing does nothing.
  s.pouch().ResetPouch();
  s.rub({{600, 0}, {600, 0}});
  EXPECT_EQ(s.pouch().currentBlendShapeValue, 0.0f);
}

// The tilt runs at three times the pace of the move: at speed 1 it has covered 3 * 10 / 60, or
// half, after ten steps and all of it after twenty.
TEST(Pouch, TiltReachesThePouringPoseAfterAThirdOfOneOverSpeed) {
  // Far away at speed 1: the tilt is done after 20 frames, long before the pouch arrives.
  PouchScene s({.dropStart = {0, -10, 0}, .dropStartSpeed = 1.0f});
  s.enter();
  const glm::quat q = s.base().rotation();
  const glm::quat pose = s.node(&PouchProbe::pouchDropStartPoint).rotation();
  s.rub({{600, 0}, {600, 0}});  // the opening frame takes the first step, at t = 0
  std::vector<float> angles;
  for (int i = 0; i < 25; ++i) {
    // Read before the tick, so angles[0] belongs to the opening frame at t = 0 and angles[i] to
    // the step at t = i / 60. angles[19] therefore still has a twentieth of the turn left.
    angles.push_back(angleBetween(s.base().rotation(), pose));
    s.tick();
  }
  const float full = angleBetween(q, pose);
  EXPECT_NEAR(angles[0], full, 1e-3f);
  EXPECT_NEAR(angles[10], full * (1.0f - 3.0f * 10 * s.kDt), 0.5f);
  EXPECT_GT(angles[19], 0.5f);
  EXPECT_NEAR(angles[21], 0.0f, 0.05f);
  EXPECT_NEAR(angles[24], 0.0f, 0.05f);
  EXPECT_GT(glm::distance(s.base().localPosition(), s.node(&PouchProbe::pouchDropStartPoint).localPosition()), 5.0f);
}

// Nine steps at 3/60 each cover about 45 percent of the tilt. The check comes after the exit, so
// it also shows that neither the pour nor the way out finishes the turn.
TEST(Pouch, ArrivingBeforeThePoseKeepsTheRotationReached) {
  PouchScene s({.dropStart = {0, 1.8f, 0}, .dropStartSpeed = 1.0f});  // about nine steps away
  s.enter();
  const glm::quat pose = s.node(&PouchProbe::pouchDropStartPoint).rotation();
  s.rub({{600, 0}, {600, 0}});
  ASSERT_TRUE(s.tickUntil([&] { return s.pouch().IsPouchOutOfScene(); }));
  const float left = angleBetween(s.base().rotation(), pose);
  EXPECT_GT(left, 30.0f);
  EXPECT_LT(left, 85.0f);
}

TEST(Pouch, PoursOneCoalPerWaitAtTheDropPointAndGrowsThePoolWhenItRunsOut) {
  PouchScene s({.dropEndSpeed = 2.0f, .poolCount = 3});  // a 0.5 s pour: about 20 coals
  // Taken before the pour, so that the coals made later can be told from the ones the pool started
  // with.
  std::vector<Coal*> pool;
  for (const auto& c : s.pouch().generatedCoals) pool.push_back(c.get());
  s.enter();
  s.rub({{600, 0}, {600, 0}});
  // The opening frame tilts; the pour starts once the pouch is at the drop start point.
  ASSERT_TRUE(s.tickUntil([&] { return pool[0]->gameObject().activeSelf(); }));
  // Dropped where the drop point was before the pouch's step of this frame (1/30 along +x).
  const glm::vec3 dropped = s.rig->drop->transform().position() - glm::vec3(2.0f * s.kDt, 0, 0);
  EXPECT_NEAR(glm::distance(pool[0]->transform().position(), dropped), 0.0f, 1e-5f);
  EXPECT_EQ(s.activeCoals(), 1);
  s.tick();
  s.tick();
  EXPECT_EQ(s.activeCoals(), 2) << "one coal every 0.025 s: every other frame at 60 fps";
  ASSERT_TRUE(s.tickUntil([&] { return s.pouch().IsPouchOutOfScene(); }));
  // A reference to the live list, so its size further down would show a coal added after the pour;
  // the count taken there is a copy.
  const auto& coals = s.pouch().generatedCoals;
  // A wait of 0.025 s ends on the second frame, at 0.033 s, so a 30-frame pour drops about 15
  // coals and not the 20 that 0.5 / 0.025 would give. That is still well above the pool of 3.
  EXPECT_GT(coals.size(), 12u);
  EXPECT_LT(coals.size(), 20u);
  EXPECT_EQ(s.pouch().coalMaterials.size(), coals.size());
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(coals[i].get(), pool[i]) << "the pool is used first";
  for (const auto& c : coals) {
    EXPECT_TRUE(c->gameObject().activeSelf());
    EXPECT_EQ(c->transform().parent(), &s.rig->coals->transform());
    EXPECT_FALSE(c->rb->isKinematic);
  }
  // They fell onto the bed under the pour.
  s.tick(60);
  EXPECT_LT(coals[0]->transform().position().y, 0.7f);
  EXPECT_GT(coals[0]->transform().position().y, 0.0f);
  const size_t poured = coals.size();
  s.tick(30);
  EXPECT_EQ(coals.size(), poured) << "the dropping stopped at the drop end point";
  // The coals made during the pour glow with the others.
  s.pouch().burnThemAll();
  s.tick(30);
  for (const auto& m : s.pouch().coalMaterials) EXPECT_GT(m->getVector("FireAmount").x, 0.17f);
}

// A slow frame pours every coal the pour at 60 frames a second drops in that time, each on in
// its fall but never into what lies under it. The pour runs low over the bed, so that a coal
// due early in a third of a second would have fallen through the bed by the frame's end.
TEST(Pouch, SlowFramesPourTheSameCoalsEachAboveWhatLiesUnderIt) {
  constexpr float kCoalRadius = 0.25f;  // the big template: a unit sphere at half scale
  const PouchLayout low{.dropStart = {0.5f, 0.6f, 0}, .dropEnd = {1.5f, 0.6f, 0}, .dropEndSpeed = 1.0f};
  std::map<int, int> poured;
  for (int fps : {60, 7, 3}) {
    SCOPED_TRACE(::testing::Message() << fps << " frames a second");
    PouchScene s(low, false, 1.0 / fps);
    Time::setTargetFrameRate(60);
    s.enter();
    s.rub({{600, 0}, {600, 0}});
    s.release();
    // Where each coal is at the end of the frame that dropped it, before physics moves it.
    std::set<const Coal*> seen;
    float lowest = 1e9f;
    ASSERT_TRUE(s.tickUntil([&] {
      for (const auto& c : s.pouch().generatedCoals)
        if (c->gameObject().activeSelf() && seen.insert(c.get()).second)
          lowest = std::min(lowest, c->transform().position().y);
      return s.pouch().IsPouchOutOfScene();
    }));
    poured[fps] = s.activeCoals();
    EXPECT_GE(lowest, kCoalRadius - 1e-4f) << "the bed's top is at 0";
  }
  EXPECT_GT(poured[60], 25) << "a coal every 1/30 s for about a second";
  EXPECT_EQ(poured[7], poured[60]);
  EXPECT_EQ(poured[3], poured[60]);
}

TEST(Pouch, LeavesToItsExitPointAndStaysOutUntilReset) {
  PouchScene s;
  s.pour();
  EXPECT_EQ(s.base().localPosition(), s.node(&PouchProbe::pouchOutOfScenePoint).localPosition());
  s.tick(10);
  EXPECT_TRUE(s.pouch().IsPouchOutOfScene());
  s.pouch().ResetPouch();
  EXPECT_FALSE(s.pouch().IsPouchOutOfScene());
  EXPECT_EQ(s.base().localPosition(), s.node(&PouchProbe::pouchStartPoint).localPosition());
  // The identity rotation, since glm takes w first.
  EXPECT_NEAR(angleBetween(s.base().localRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-3f);
  EXPECT_EQ(s.rig->mouth->blendShapeWeight(0), 0.0f);
  EXPECT_FALSE(s.pouch().isPouchOpened);
}

// OpenPouch sets the value and the flag only: 200 is held at 180, while the mouth's own weight
// stays 0 until a rub writes it.
TEST(Pouch, OpenPouchMarksItOpenedOnceWithoutTheBlendShapeOrThePour) {
  PouchScene s;
  ScopedCapture log;
  s.pouch().OpenPouch(200);
  s.pouch().OpenPouch(200);
  EXPECT_EQ(log.count("Pouch is opened."), 1);
  EXPECT_TRUE(s.pouch().isPouchOpened);
  EXPECT_EQ(s.pouch().currentBlendShapeValue, 180.0f);
  EXPECT_EQ(s.rig->mouth->blendShapeWeight(0), 0.0f);
  // Marked opened, the rub no longer starts the pour either.
  s.enter();
  s.rub({{600, 0}, {600, 0}});
  s.tick(30);
  EXPECT_EQ(s.rig->mouth->blendShapeWeight(0), 180.0f);
  // The tolerance allows for the entry ending one step short of its point.
  EXPECT_NEAR(glm::distance(s.base().localPosition(), s.node(&PouchProbe::pouchOpenningPoint).localPosition()), 0.0f,
              0.07f) << "where the entry left it";
  EXPECT_EQ(s.activeCoals(), 0);
}

// An empty callback gives one error line, and thirty further frames show that no move was started.
TEST(Pouch, MoveOpenningPointWithoutACallbackIsRefused) {
  PouchScene s;
  ScopedCapture errors(LogChannel::Error);
  s.pouch().MoveOpenningPoint(0.0f, {});
  s.tick(30);
  EXPECT_EQ(errors.lines().size(), 1u);
  EXPECT_EQ(s.base().localPosition(), s.node(&PouchProbe::pouchStartPoint).localPosition());
}

}  // namespace
