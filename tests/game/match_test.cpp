/*
 * Drives a matchbox and its match through the slide-in, the strike, the flight to the grill and
 * the reset, and checks poses, effects and timing frame by frame. MatchRig builds the scene under
 * a fixed-step engine, and touches are scheduled for the coming frame before it is ticked.
 * arrive() has to come before a strike can begin, because the match ignores touches until the box
 * is in. strikeAndRecord() then turns the run into samples, which the tests hold against the
 * easing functions and BezierHelper. The final test checks the load rules and field lists of both
 * components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"
#include "engine/scene/transform.h"
#include "game/register.h"
#include "game/stations/bezier_helper.h"
#include "game/stations/match.h"
#include "game/stations/match_box.h"

using namespace ember;
using namespace ember::game;

namespace {

// The step the expected poses are computed with; it has to equal the engine's fixed step, or the
// comparisons by frame index drift apart.
constexpr float kFrame = 1.0f / 60.0f;

// The values a test may vary. A speed is the fraction of its move covered per second, so 2.0 means
// half a second whatever the distance.
struct RigSetup {
  glm::vec3 lightning{0.3f, 0.0f, 0.0f};
  float flightSpeed = 2.0f;
  float boxSpeed = 2.0f;
};

/// A kitchen with a matchbox station whose box slides from below into view, and a match in
/// the box that strikes sideways and flies forward to the grill.
class MatchRig {
 public:
  explicit MatchRig(RigSetup setup = {}) {
    engine.setInputSource(&input);
    World& w = engine.world();
    w.beginBuild();
    kitchen = &w.createObject("Kitchen");
    // Off the origin, so local and world positions differ and mixing them up shows in the results.
    kitchen->transform().setPosition({1, 0, 0});
    GameObject& station = w.createObject("MatchBox", &kitchen->transform());
    station.transform().setLocalPosition({0, 1, 0});
    box = &station.addComponent<MatchBox>();
    boxBase = &w.createObject("Box", &station.transform());
    box->matchBoxBase = boxBase;
    box->matchBoxStartPoint = point("BoxStart", station, {0, -2, 0});
    box->matchBoxTargetPoint = point("BoxTarget", station, {0, 0, 0}, setup.boxSpeed);
    matchObject = &w.createObject("Match", &boxBase->transform());
    matchObject->transform().setLocalPosition({0.1f, 0, 0});
    match = &matchObject->addComponent<Match>();
    box->match = match;
    // The body and the match's way points share one parent, so the body's local position compares
    // directly with theirs. The sparks and the flame hang under the body and travel with it.
    body = &w.createObject("Body", &matchObject->transform());
    match->matchBase = body;
    match->matchStartPoint = point("Start", *matchObject, {0, 0.05f, 0});
    match->matchLightningPoint = point("Lightning", *matchObject, setup.lightning);
    match->matchStartFirePoint = point("StartFire", *matchObject, {0, -1, 2});
    match->matchCurveTopPoint = point("CurveTop", *matchObject, {0, 1, 1}, setup.flightSpeed);
    match->fireSparks = &w.createObject("Sparks", &body->transform());
    match->matchFire = &w.createObject("Flame", &body->transform());
    w.endBuild();
    // One frame runs before a test takes over, so the tests find the box and the body already at
    // their start points.
    tick();
  }

  WayPoint point(const char* name, GameObject& parent, glm::vec3 at, float speed = 0.0f) {
    GameObject& o = engine.world().createObject(name, &parent.transform());
    o.transform().setLocalPosition(at);
    return WayPoint{&o, speed};
  }

  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.tick();
  }
  // Input is scheduled by frame number; aiming at the coming frame makes the very next tick see
  // it.
  uint64_t nextFrame() const { return Time::frameCount() + 1; }
  void pressNext(float y) { input.press(nextFrame(), {540.0f, y}); }
  void releaseNext() { input.release(nextFrame()); }

  /// Slides the box in and ticks until it has arrived; the frame of the arrival.
  uint64_t arrive() {
    std::optional<uint64_t> arrivedAt;
    box->MoveInScene([&] { arrivedAt = Time::frameCount(); });
    // Gives up after 600 frames, ten seconds, and then returns 0, which callers can tell from a
    // real arrival because the constructor has already run a frame.
    for (int i = 0; i < 600 && !arrivedAt; ++i) tick();
    return arrivedAt.value_or(0);
  }

  glm::vec3 bodyPos() const { return body->transform().localPosition(); }
  glm::vec3 local(const WayPoint& p) const { return p.pointTransform->transform().localPosition(); }

  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  ScriptedInput input;
  GameObject* kitchen = nullptr;
  MatchBox* box = nullptr;
  GameObject* boxBase = nullptr;
  GameObject* matchObject = nullptr;
  Match* match = nullptr;
  GameObject* body = nullptr;
};

/// What each frame showed from the strike on.
struct Sample {
  float time;
  glm::vec3 body;
  bool sparks;
  bool flame;
  bool started;
};

/// Strikes the ready match with a touch at 400 px and records every frame until the match
/// has reached the grill; the game time of the strike frame comes back in `strikeTime`.
std::vector<Sample> strikeAndRecord(MatchRig& rig, float& strikeTime) {
  // Needs a ready match, so arrive() comes first. The tick sees the press and begins the strike,
  // which makes sample 0 the strike frame at time 0.
  rig.pressNext(400.0f);
  rig.tick();
  strikeTime = Time::time();
  std::vector<Sample> samples;
  for (int i = 0; i < 1200; ++i) {
    samples.push_back({Time::time() - strikeTime, rig.bodyPos(), rig.match->fireSparks->activeSelf(),
                       rig.match->matchFire->activeSelf(), rig.box->IsMatchStartedFire()});
    // Checked after the push, so the last sample is the one that shows the fire started. If 1200
    // frames pass without it, the last sample still says false.
    if (rig.box->IsMatchStartedFire()) break;
    rig.tick();
  }
  return samples;
}

// Time of the first sample with the flag set, or -1 if it never is, which lies outside the
// tolerance of the times expected here.
float firstTime(const std::vector<Sample>& s, bool Sample::*flag) {
  for (const Sample& x : s)
    if (x.*flag) return x.time;
  return -1.0f;
}

}  // namespace

TEST(BezierHelper, QuadraticCurvePointWeighsTheThreePointsUnclamped) {
  const glm::vec3 p0{0, 0, 0}, p1{2, 4, 0}, p2{4, 0, 2};
  struct Case {
    float t;
    glm::vec3 expected;
  };
  // The weights are (1-t)², 2(1-t)t and t². At t = 0.25 they are 0.5625, 0.375 and 0.0625, so y =
  // 0.375 * 4 = 1.5. At t = 2 they are 1, -4 and 4, so y = -16: the curve runs on past its end
  // instead of stopping at p2.
  for (const Case& c : {Case{0.0f, p0}, Case{1.0f, p2}, Case{0.5f, {2.0f, 2.0f, 0.5f}},
                        Case{0.25f, {1.0f, 1.5f, 0.125f}}, Case{2.0f, {8.0f, -16.0f, 8.0f}}}) {
    const glm::vec3 got = BezierHelper::GetQuadraticCurvePoint(c.t, p0, p1, p2);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.t;
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.t;
    EXPECT_NEAR(got.z, c.expected.z, 1e-5f) << c.t;
  }
}

TEST(MatchBox, StartsAtRestOutOfViewWithTheMatchDark) {
  MatchRig rig;
  EXPECT_EQ(rig.boxBase->transform().localPosition(), glm::vec3(0, -2, 0));
  EXPECT_EQ(rig.bodyPos(), glm::vec3(0, 0.05f, 0));
  EXPECT_FALSE(rig.match->fireSparks->activeSelf());
  EXPECT_FALSE(rig.match->matchFire->activeSelf());
  EXPECT_FALSE(rig.match->isReadyToFire);
  EXPECT_FALSE(rig.box->IsMatchStartedFire());
}

TEST(MatchBox, SlidesInWithAnEaseOutBackOvershootThenReadiesTheMatch) {
  MatchRig rig({.boxSpeed = 2.0f});
  const glm::vec3 start = rig.boxBase->transform().localPosition();
  int calls = 0;
  const float begin = Time::time();
  float arrivedAfter = -1.0f;
  bool readyBeforeArrival = false;
  rig.box->MoveInScene([&] {
    ++calls;
    arrivedAfter = Time::time() - begin;
    EXPECT_TRUE(rig.match->isReadyToFire);
  });
  float highest = start.y;
  for (int k = 1; k < 120 && calls == 0; ++k) {
    // The move's k-th step: t = k * dt * speed (the first step ran inside MoveInScene).
    readyBeforeArrival = readyBeforeArrival || rig.match->isReadyToFire;
    rig.tick();
    // On the arrival frame t has reached 1 and the move is over, so the pose is no longer compared
    // with the formula. At speed 2 that is k = 30: 30 / 60 * 2 = 1.
    if (calls) break;
    const float t = static_cast<float>(k) * kFrame * 2.0f;
    EXPECT_NEAR(rig.boxBase->transform().localPosition().y, math::easeOutBack(start, {0, 0, 0}, t).y, 1e-4f) << k;
    highest = std::max(highest, rig.boxBase->transform().localPosition().y);
  }
  EXPECT_FALSE(readyBeforeArrival);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(arrivedAfter, 0.5f, kFrame + 1e-4f);
  EXPECT_GT(highest, 0.05f) << "the box overshoots its target";
  EXPECT_NEAR(rig.boxBase->transform().localPosition().y, 0.0f, 0.01f) << "and settles back";
  // Half a second more shows that the arrival callback is not called again.
  rig.tick(30);
  EXPECT_EQ(calls, 1);
}

TEST(Match, ATouchAlreadyHeldWhenTheBoxArrivesStrikesOnTheFirstFrameOfReadiness) {
  MatchRig rig;
  // The touch goes down before the box moves and is never released, so no new press happens once
  // the match is ready.
  rig.pressNext(400.0f);
  rig.tick();
  const uint64_t arrived = rig.arrive();
  ASSERT_NE(arrived, 0u);
  EXPECT_TRUE(rig.match->isReadyToFire);
  EXPECT_EQ(rig.bodyPos(), glm::vec3(0, 0.05f, 0)) << "the held touch did nothing while the box moved";
  rig.tick();
  EXPECT_FALSE(rig.match->isReadyToFire) << "the strike began on the frame after the arrival";
  // The strike's first frame is the ease at t = 0, which is still the start pose; movement can be
  // seen from the second frame on.
  rig.tick();
  EXPECT_NE(rig.bodyPos(), glm::vec3(0, 0.05f, 0));
}

struct TimingCase {
  const char* name;
  RigSetup setup;
};
// Lets GoogleTest print the case by name instead of dumping its bytes; it is found because it
// stands in the namespace of TimingCase.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class MatchTiming : public ::testing::TestWithParam<TimingCase> {};

// At flight speed 2 the timeline is 1 s of strike, 0.1 s of pause and 0.5 s of flight, 1.6 s in
// all; at speed 4 it is 1.35 s. Sparks and flame keep to 0.2 s and 0.6 s in every case.
TEST_P(MatchTiming, StrikeTakesOneSecondPausesThenFliesForOneOverMoveSpeed) {
  const TimingCase& c = GetParam();
  MatchRig rig(c.setup);
  rig.arrive();
  float strikeTime = 0.0f;
  const std::vector<Sample> s = strikeAndRecord(rig, strikeTime);
  ASSERT_TRUE(s.back().started);
  const glm::vec3 lightning = c.setup.lightning;
  const glm::vec3 fire{0, -1, 2};
  const float flight = 1.0f / c.setup.flightSpeed;

  // The strike's ease begins with a pull back, away from the lightning point.
  EXPECT_LT(glm::dot(s[1].body - s[0].body, lightning - s[0].body), 0.0f);
  for (const Sample& x : s) {
    // The window opens just before 1 s, when the ease is almost done, so the tolerance grows with
    // the strike: about 0.003 for the short one and 0.03 for the long one.
    if (x.time > 0.98f && x.time < 1.1f - 1e-4f) {
      // Strike done (1 s whatever the distance); the body rests at the lightning point.
      EXPECT_LT(glm::distance(x.body, lightning), 0.01f * glm::length(lightning) + 1e-4f) << x.time;
    }
    if (x.time > 1.1f + 2 * kFrame && x.time < 1.1f + flight - 2 * kFrame) {
      // In flight: off the lightning point, not yet at the grill.
      EXPECT_GT(glm::distance(x.body, lightning), 1e-3f) << x.time;
      EXPECT_GT(glm::distance(x.body, fire), 1e-3f) << x.time;
    }
    if (&x != &s.back()) {
      EXPECT_FALSE(x.started) << "IsMatchStartedFire early at " << x.time;
    }
  }
  // Two frames of slack cover the summed frame times. For the distance check below, the curve ends
  // with slope 2 * ((0,-1,2) - (0,1,1)) = (0,-4,2), length about 4.47, so one step at speed 2
  // covers about 0.149, within its 0.151.
  EXPECT_NEAR(s.back().time, 1.0f + 0.1f + flight, 2 * kFrame + 1e-4f);
  // No snap: the last pose is the curve's at the last t below 1, one step short of the grill.
  EXPECT_LT(glm::distance(s.back().body, fire), 4.5f * c.setup.flightSpeed * kFrame + 1e-3f);
  EXPECT_NEAR(firstTime(s, &Sample::sparks), 0.2f, kFrame + 1e-4f);
  EXPECT_NEAR(firstTime(s, &Sample::flame), 0.6f, kFrame + 1e-4f);
  // Away from the thresholds, where the summed frame times round either way.
  for (const Sample& x : s) {
    if (std::abs(x.time - 0.2f) > 1e-3f) {
      EXPECT_EQ(x.sparks, x.time > 0.2f) << x.time;
    }
    if (std::abs(x.time - 0.6f) > 1e-3f) {
      EXPECT_EQ(x.flame, x.time > 0.6f) << x.time;
    }
  }
}

// Each case differs from the first in one value, strike distance or flight speed. The names become
// part of the test names, so they have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Match, MatchTiming,
    ::testing::Values(TimingCase{"shortStrikeSpeed2", {.lightning = {0.3f, 0, 0}, .flightSpeed = 2.0f}},
                      TimingCase{"longStrikeSpeed2", {.lightning = {3.0f, 0, 1.0f}, .flightSpeed = 2.0f}},
                      TimingCase{"shortStrikeSpeed1", {.lightning = {0.3f, 0, 0}, .flightSpeed = 1.0f}},
                      TimingCase{"shortStrikeSpeed4", {.lightning = {0.3f, 0, 0}, .flightSpeed = 4.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Match, StrikeFollowsTheInOutBackEaseAndTheFlightTheCurve) {
  MatchRig rig;
  rig.arrive();
  float strikeTime = 0.0f;
  const std::vector<Sample> s = strikeAndRecord(rig, strikeTime);
  const glm::vec3 start{0, 0.05f, 0};
  // Samples 0 to 59 cover t from 0 up to 59/60; at sample 60 the strike reaches its end.
  for (int k = 0; k < 60; ++k) {
    const glm::vec3 want = math::easeInOutBack(start, {0.3f, 0, 0}, static_cast<float>(k) * kFrame);
    EXPECT_NEAR(glm::distance(s[static_cast<size_t>(k)].body, want), 0.0f, 1e-4f) << k;
  }
  // The flight's k-th step (t = k * dt * 2) from wherever the strike left the body.
  const glm::vec3 flightStart = s[62].body;
  const size_t last = s.size() - 1;
  // At speed 2 the flight has 30 steps and step 0 is at last - 30. The loop compares t = 1/30 to
  // 29/30 and leaves out the last sample, where t reaches 1 and the pose is not moved again.
  for (size_t i = last - 29; i < last; ++i) {
    const float t = static_cast<float>(i - (last - 30)) * kFrame * 2.0f;
    const glm::vec3 want = BezierHelper::GetQuadraticCurvePoint(t, flightStart, {0, 1, 1}, {0, -1, 2});
    EXPECT_NEAR(glm::distance(s[i].body, want), 0.0f, 1e-4f) << i;
  }
}

TEST(Match, APressAtTheBottomEdgeLeavesTheMatchStrikableByAHigherOne) {
  MatchRig rig;
  rig.arrive();
  // At 2 px the press stays within the three-pixel threshold even when measured from the bottom
  // edge.
  rig.pressNext(2.0f);
  rig.tick(3);
  EXPECT_TRUE(rig.match->isReadyToFire) << "a press that does not strike keeps the match ready";
  EXPECT_EQ(rig.bodyPos(), glm::vec3(0, 0.05f, 0));
  rig.releaseNext();
  rig.tick(10);
  rig.pressNext(300.0f);
  rig.tick();
  EXPECT_FALSE(rig.match->isReadyToFire);
  // 200 frames are over three seconds, well beyond the 1.6 s that strike, pause and flight take.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 200; ++i, rig.tick())
      if (rig.box->IsMatchStartedFire()) return true;
    return false;
  }());
}

TEST(Match, AHeldTouchStrikesWhenItRisesMoreThanThreePixels) {
  MatchRig rig;
  rig.arrive();
  rig.pressNext(2.0f);
  rig.tick();
  rig.input.moveTo(rig.nextFrame(), {540.0f, 5.0f});  // 3 px up: not enough
  rig.tick();
  EXPECT_TRUE(rig.match->isReadyToFire);
  // This is 3.5 px above the previous position and 6.5 px above the press, so it passes the
  // threshold from either.
  rig.input.moveTo(rig.nextFrame(), {540.0f, 8.5f});
  rig.tick();
  EXPECT_FALSE(rig.match->isReadyToFire);
}

TEST(Match, StaysAtTheGrillBurningWhileTheBoxLeavesUntilReset) {
  MatchRig rig;
  const glm::vec3 boxFirstPos = rig.boxBase->transform().localPosition();
  rig.arrive();
  float strikeTime = 0.0f;
  strikeAndRecord(rig, strikeTime);
  // Taken in world space, since the box is about to move and the match to change its parent.
  const glm::vec3 atGrill = rig.body->transform().position();
  rig.box->MoveOutScene();
  EXPECT_FALSE(rig.match->isReadyToFire);
  // Hanging under the kitchen instead of the box is what keeps the match at the grill while the
  // box slides away.
  EXPECT_EQ(rig.matchObject->transform().parent(), &rig.kitchen->transform());
  for (int i = 0; i < 60; ++i) {
    rig.tick();
    EXPECT_LT(glm::distance(rig.body->transform().position(), atGrill), 1e-4f) << i;
  }
  EXPECT_LT(glm::distance(rig.boxBase->transform().localPosition(), boxFirstPos), 0.01f);
  EXPECT_TRUE(rig.match->matchFire->activeSelf());
  EXPECT_TRUE(rig.match->fireSparks->activeSelf());
  EXPECT_TRUE(rig.box->IsMatchStartedFire());
  // A press now strikes nothing.
  rig.pressNext(900.0f);
  rig.tick(5);
  EXPECT_LT(glm::distance(rig.body->transform().position(), atGrill), 1e-4f);

  // Reset has to undo the change of parent as well as the poses, effects and started flag, or the
  // next slide-in would leave the match behind.
  rig.box->Reset();
  EXPECT_EQ(rig.matchObject->transform().parent(), &rig.boxBase->transform());
  EXPECT_EQ(rig.matchObject->transform().localPosition(), glm::vec3(0.1f, 0, 0));
  EXPECT_EQ(rig.bodyPos(), glm::vec3(0, 0.05f, 0));
  EXPECT_EQ(rig.boxBase->transform().localPosition(), glm::vec3(0, -2, 0));
  EXPECT_FALSE(rig.match->matchFire->activeSelf());
  EXPECT_FALSE(rig.match->fireSparks->activeSelf());
  EXPECT_FALSE(rig.box->IsMatchStartedFire());

  // The next fire strikes again from the bottom: the stored pointer was cleared.
  rig.releaseNext();
  // The release gets a frame of its own, so the press below counts as a new one. At 10 px it lies
  // far under the earlier 900 px and would be no rise if that height were still stored.
  rig.tick();
  rig.arrive();
  rig.pressNext(10.0f);
  rig.tick();
  EXPECT_FALSE(rig.match->isReadyToFire);
}

TEST(Match, ResetDuringTheStrikeStopsIt) {
  MatchRig rig;
  rig.arrive();
  rig.pressNext(400.0f);
  // The press frame and 29 more bring the strike to about 0.48 s: the sparks are on, the flame is
  // not yet. The 200 frames after the reset would be enough to finish the sequence if it were
  // still running.
  rig.tick(30);
  rig.box->Reset();
  rig.tick(200);
  EXPECT_EQ(rig.bodyPos(), glm::vec3(0, 0.05f, 0));
  EXPECT_FALSE(rig.match->matchFire->activeSelf());
  EXPECT_FALSE(rig.box->IsMatchStartedFire());
}

TEST(MatchHandTypes, WayPointsAndReferencesAreLoadRules) {
  registerGameTypes();
  Engine engine({.fixedDeltaTime = true});
  World& w = engine.world();
  w.beginBuild();
  GameObject& o = w.createObject("Station");
  auto& box = o.addComponent<MatchBox>();
  auto& match = w.createObject("Match", &o.transform()).addComponent<Match>();
  // A point with a transform but zero speed separates the two rules: the checks below expect a
  // fault for moveSpeed and none for pointTransform.
  box.matchBoxTargetPoint.pointTransform = &o;  // set, but with no speed
  match.matchCurveTopPoint = {&o, 0.0f};
  w.endBuild();

  // The object arrives as a bare pointer, so the type name has to be that of the real object;
  // nothing here would catch a mismatch.
  auto faultsOf = [](const char* type, const void* object) {
    Faults faults;
    Checker checker(faults, "scenes/test.json", "/Station", type, "");
    Registry::instance().find(type)->runChecks(object, checker);
    return faults.lines();
  };
  auto has = [](const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  };
  const auto boxFaults = faultsOf("MatchBox", &box);
  EXPECT_TRUE(has(boxFaults, "matchBoxBase"));
  // The type prefix and the colon are needed, because "match" alone is also found in the lines
  // about the other fields.
  EXPECT_TRUE(has(boxFaults, "MatchBox.match:"));
  EXPECT_TRUE(has(boxFaults, "matchBoxStartPoint: pointTransform"));
  EXPECT_FALSE(has(boxFaults, "matchBoxTargetPoint: pointTransform"));
  EXPECT_TRUE(has(boxFaults, "matchBoxTargetPoint: moveSpeed"));
  const auto matchFaults = faultsOf("Match", &match);
  for (const char* f : {"matchBase", "matchStartPoint", "matchLightningPoint", "matchStartFirePoint", "fireSparks",
                        "matchFire", "matchCurveTopPoint: moveSpeed"})
    EXPECT_TRUE(has(matchFaults, f)) << f;
  EXPECT_FALSE(has(matchFaults, "matchCurveTopPoint: pointTransform"));

  std::vector<std::string> names;
  for (const FieldInfo& f : Registry::instance().find("Match")->fields) names.push_back(f.name);
  // Vectors compare element by element, so a changed field order fails as well as a missing or
  // added field.
  EXPECT_EQ(names, (std::vector<std::string>{"matchBase", "matchStartPoint", "matchLightningPoint",
                                             "matchStartFirePoint", "matchCurveTopPoint", "fireSparks",
                                             "matchFire"}));
  names.clear();
  for (const FieldInfo& f : Registry::instance().find("MatchBox")->fields) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"matchBoxBase", "match", "matchBoxStartPoint", "matchBoxTargetPoint"}));
}
