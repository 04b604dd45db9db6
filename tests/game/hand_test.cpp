#include <gtest/gtest.h>

#include <optional>
#include <variant>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"
#include "engine/scene/transform.h"
#include "game/register.h"
#include "game/stations/hand.h"

using namespace ember;
using namespace ember::game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const glm::vec3 kInView{1, 2, 3};
const glm::vec3 kOutOfView = kInView + glm::vec3(3.0f);
const char* const kHandFile = EMBER_SOURCE_DIR "/assets/anim/hand.json";

enum class ControllerSource { Code, File };
void PrintTo(ControllerSource s, std::ostream* os) { *os << (s == ControllerSource::Code ? "builtInCode" : "handJson"); }

/// The fan controller as the hand's animation needs it: "Idle", a fan clip whose end event
/// calls HandSwipeDone by name (through the registered methods), entered on "Swipe".
std::shared_ptr<AnimatorController> codeController() {
  auto clip = std::make_shared<AnimationClip>();
  clip->key("Palm", CurveProperty::Euler, 0.0f, {0, 0, 0})
      .key("Palm", CurveProperty::Euler, 0.4f, {-30, 0, 0})
      .key("Palm", CurveProperty::Euler, 0.8f, {0, 0, 0})
      .event(0.8f, "HandSwipeDone");
  auto controller = std::make_shared<AnimatorController>();
  controller->addTrigger("Swipe");
  controller->addState("Idle");
  controller->addState("Fan", clip);
  controller->addTransition("Idle", "Fan").whenTriggered("Swipe");
  controller->addTransition("Fan", "Idle").afterExitTime(1.0f);
  return controller;
}

class HandRig {
 public:
  /// `fixedFrames` off: each tick lasts the real delta time it is given.
  explicit HandRig(ControllerSource source = ControllerSource::Code, bool fixedFrames = true)
      : engine(EngineConfig{.fixedDeltaTime = fixedFrames}) {
    registerGameTypes();
    engine.setInputSource(&input);
    World& w = engine.world();
    w.beginBuild();
    GameObject& o = w.createObject("Hand");
    o.transform().setPosition(kInView);
    palm = &w.createObject("Palm", &o.transform());
    // The hand before its animator: a trigger set in the hand's frame step is taken the same frame.
    hand = &o.addComponent<Hand>();
    animator = &o.addComponent<Animator>();
    if (source == ControllerSource::Code)
      animator->setController(codeController());
    else
      EXPECT_TRUE(animator->loadController(kHandFile));
    w.endBuild();
    tick();
  }

  void tick(int frames = 1, double seconds = Engine::kFixedDeltaTime) {
    for (int i = 0; i < frames; ++i) engine.tick(seconds);
  }
  uint64_t nextFrame() const { return Time::frameCount() + 1; }
  void pressNext(float y) { input.press(nextFrame(), {540.0f, y}); }
  void moveNext(float y) { input.moveTo(nextFrame(), {540.0f, y}); }
  void releaseNext() { input.release(nextFrame()); }

  /// sendIntoScene(0.2) and ticks until its callback; the seconds it took, -1 when it never came.
  float arriveIn() {
    const float begin = Time::time();
    std::optional<float> arrived;
    int calls = 0;
    hand->sendIntoScene(0.2f, [&] {
      ++calls;
      arrived = Time::time() - begin;
    });
    for (int i = 0; i < 300 && !arrived; ++i) tick();
    EXPECT_EQ(calls, 1);
    return arrived.value_or(-1.0f);
  }

  /// A whole fan: swipe at `y`, then until the fan has ended.
  void fanAt(float y) {
    pressNext(y);
    tick();
    releaseNext();
    for (int i = 0; i < 120 && !hand->fanIsDone; ++i) tick();
    ASSERT_TRUE(hand->fanIsDone);
  }

  bool fanning() const { return animator->isInState("Fan"); }
  glm::vec3 position() const { return hand->transform().position(); }

  Engine engine;
  ScriptedInput input;
  GameObject* palm = nullptr;
  Hand* hand = nullptr;
  Animator* animator = nullptr;
};

struct Press {
  float y;
};
struct Move {
  float y;
};
struct Release {};
using Step = std::variant<Press, Move, Release>;

struct SwipeCase {
  const char* name;
  std::vector<Step> steps;
  int triggersAt;  ///< index of the step whose frame sets "Swipe"; -1: none does
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class HandSwipes : public ::testing::TestWithParam<SwipeCase> {};

}  // namespace

TEST(Hand, StartsOutOfViewThreeUnitsAwayOnEachAxis) {
  HandRig rig;
  EXPECT_LT(glm::distance(rig.position(), kOutOfView), 1e-5f);
  EXPECT_TRUE(rig.animator->isInState("Idle"));
  EXPECT_FALSE(rig.hand->fanIsDone);
}

TEST(Hand, ArrivesAboutDelayPlus07AfterSendIntoSceneAndCallsBackOnce) {
  HandRig rig;
  rig.tick(5);
  const float took = rig.arriveIn();
  EXPECT_NEAR(took, 0.2f + 0.7f, 2 * kFrame + 1e-4f);
  EXPECT_LT(glm::distance(rig.position(), kInView), 1e-3f);
  rig.tick(60);
  EXPECT_LT(glm::distance(rig.position(), kInView), 1e-3f);
}

// On a slow phone the hand still waits where it does at 60 frames a second: at 3 frames a
// second it used to stop about a fifth of the way short.
TEST(Hand, ArrivesAsCloseAtThreeFramesASecondAsAtSixty) {
  for (const double frame : {1.0 / 60.0, 0.2, 1.0 / 3.0}) {
    HandRig rig(ControllerSource::Code, false);
    rig.hand->sendIntoScene(0.0f, [] {});
    rig.tick(static_cast<int>(1.0 / frame) + 2, frame);
    EXPECT_LT(glm::distance(rig.position(), kInView), 1e-3f) << "frames of " << frame << " s";
  }
}

TEST(Hand, TheMoveWaitsTheDelayThenClosesInEachStep) {
  HandRig rig;
  rig.hand->sendIntoScene(0.2f, [] {});
  for (int i = 0; i < 11; ++i) {
    rig.tick();
    EXPECT_EQ(rig.position(), kOutOfView) << i;
  }
  float last = glm::distance(rig.position(), kInView);
  for (int i = 0; i < 40; ++i) {
    rig.tick();
    const float d = glm::distance(rig.position(), kInView);
    EXPECT_LE(d, last) << i;
    last = d;
  }
  EXPECT_LT(last, 0.01f);
}

TEST_P(HandSwipes, OnlyARiseOfMoreThan50PixelsBetweenHeldFramesFans) {
  const SwipeCase& c = GetParam();
  HandRig rig;
  // A first fan leaves the pointer memory high up; Reset must clear it.
  rig.arriveIn();
  rig.fanAt(900.0f);
  rig.hand->Reset();
  rig.arriveIn();
  ASSERT_FALSE(rig.fanning());
  int triggered = -1;
  for (size_t i = 0; i < c.steps.size(); ++i) {
    std::visit(
        [&](const auto& s) {
          using S = std::decay_t<decltype(s)>;
          if constexpr (std::is_same_v<S, Press>) rig.pressNext(s.y);
          if constexpr (std::is_same_v<S, Move>) rig.moveNext(s.y);
          if constexpr (std::is_same_v<S, Release>) rig.releaseNext();
        },
        c.steps[i]);
    rig.tick();
    if (triggered < 0 && rig.fanning()) triggered = static_cast<int>(i);
  }
  EXPECT_EQ(triggered, c.triggersAt);
}

INSTANTIATE_TEST_SUITE_P(
    Hand, HandSwipes,
    ::testing::Values(SwipeCase{"firstPressAt400", {Press{400}}, 0},
                      SwipeCase{"from30To90", {Press{30}, Move{90}}, 1},
                      SwipeCase{"from30ToExactly80", {Press{30}, Move{80}, Move{80}}, -1},
                      SwipeCase{"firstPressAtExactly50", {Press{50}}, -1},
                      SwipeCase{"firstPressAt51", {Press{51}}, 0},
                      SwipeCase{"slowRiseOf40PerFrame", {Press{20}, Move{60}, Move{100}, Move{140}}, -1},
                      SwipeCase{"downward", {Press{40}, Move{10}, Move{0}}, -1},
                      SwipeCase{"acrossPressesFromTheLastHeldFrame", {Press{30}, Release{}, Press{85}}, 2},
                      SwipeCase{"releasedFramesAreNotCompared", {Press{30}, Release{}, Move{500}, Press{70}}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Hand, PressesWhileMovingInDoNothingAndAreNotRemembered) {
  HandRig rig;
  const float begin = Time::time();
  bool arrived = false;
  rig.hand->sendIntoScene(0.2f, [&] { arrived = true; });
  rig.pressNext(400.0f);
  rig.tick(20);
  rig.moveNext(700.0f);
  rig.tick(10);
  rig.releaseNext();
  while (!arrived && Time::time() - begin < 2.0f) {
    rig.tick();
    EXPECT_FALSE(rig.fanning());
  }
  ASSERT_TRUE(arrived);
  rig.tick(3);
  // Had 700 been stored, 60 would not be a rise.
  rig.pressNext(60.0f);
  rig.tick();
  EXPECT_TRUE(rig.fanning());
}

TEST(Hand, AfterTheSwipePressesDoNothingUntilResetAndTheNextSendIntoScene) {
  HandRig rig;
  rig.arriveIn();
  rig.fanAt(400.0f);
  for (int i = 0; i < 60; ++i) rig.tick();
  ASSERT_TRUE(rig.animator->isInState("Idle"));
  rig.pressNext(100.0f);
  rig.tick();
  rig.moveNext(1000.0f);
  rig.tick(5);
  rig.releaseNext();
  rig.tick();
  EXPECT_FALSE(rig.fanning());
  rig.hand->Reset();
  rig.pressNext(600.0f);
  rig.tick(3);
  rig.releaseNext();
  rig.tick();
  EXPECT_FALSE(rig.fanning()) << "Reset alone does not start the wait";
  rig.arriveIn();
  rig.pressNext(400.0f);
  rig.tick();
  EXPECT_TRUE(rig.fanning());
}

class HandFan : public ::testing::TestWithParam<ControllerSource> {};

TEST_P(HandFan, SwipeTriggersTheFanWhoseEndReportsDoneWhileTheHandLeaves) {
  HandRig rig(GetParam());
  rig.arriveIn();
  const glm::vec3 palmRest = rig.palm->transform().localEulerAngles();
  rig.pressNext(400.0f);
  rig.tick();
  ASSERT_TRUE(rig.fanning());
  const float swipedAt = Time::time();
  rig.releaseNext();
  bool palmMoved = false;
  while (!rig.hand->fanIsDone && Time::time() - swipedAt < 3.0f) {
    rig.tick();
    palmMoved = palmMoved || glm::distance(rig.palm->transform().localEulerAngles(), palmRest) > 5.0f;
  }
  ASSERT_TRUE(rig.hand->fanIsDone) << "the fan's end event calls HandSwipeDone";
  const float clipLength = rig.animator->controller()->states()[1].clip->length();
  EXPECT_NEAR(Time::time() - swipedAt, clipLength, kFrame + 1e-4f);
  EXPECT_TRUE(palmMoved);
  EXPECT_TRUE(rig.animator->isInState("Idle"));
  // Done already, with the hand still on its way out.
  EXPECT_LT(glm::distance(rig.position(), kInView), 0.1f);
  rig.tick(20);
  EXPECT_TRUE(rig.hand->fanIsDone);
  EXPECT_GT(glm::distance(rig.position(), kInView), 0.5f);
  EXPECT_GT(glm::distance(rig.position(), kOutOfView), 0.05f);
  rig.tick(60);
  EXPECT_LT(glm::distance(rig.position(), kOutOfView), 1e-3f);
  EXPECT_TRUE(rig.hand->fanIsDone);

  const glm::vec3 outside = rig.position();
  rig.hand->Reset();
  EXPECT_FALSE(rig.hand->fanIsDone);
  EXPECT_EQ(rig.position(), outside) << "Reset does not move the hand";
}

INSTANTIATE_TEST_SUITE_P(Hand, HandFan, ::testing::Values(ControllerSource::Code, ControllerSource::File),
                         [](const auto& info) {
                           return std::string(info.param == ControllerSource::Code ? "builtInCode" : "handJson");
                         });

TEST(Hand, ResetDuringTheFanGoesBackToIdleAndClearsTheTrigger) {
  HandRig rig;
  rig.arriveIn();
  rig.pressNext(400.0f);
  rig.tick();
  rig.releaseNext();
  rig.tick(10);
  ASSERT_TRUE(rig.fanning());
  rig.hand->Reset();
  EXPECT_TRUE(rig.animator->isInState("Idle"));
  rig.tick(120);
  EXPECT_TRUE(rig.animator->isInState("Idle"));
  EXPECT_FALSE(rig.hand->fanIsDone);

  // A trigger left set by a swipe is cleared too.
  rig.animator->setTrigger("Swipe");
  rig.hand->Reset();
  rig.tick();
  EXPECT_TRUE(rig.animator->isInState("Idle"));
}

TEST(Hand, HandJsonLoadsAndItsEndEventResolvesToHandSwipeDone) {
  std::vector<std::string> faults;
  const auto controller = AnimatorController::load(kHandFile, faults);
  ASSERT_NE(controller, nullptr) << (faults.empty() ? "" : faults.front());
  EXPECT_EQ(controller->eventMethods(), std::vector<std::string>{"HandSwipeDone"});
  EXPECT_GE(controller->parameterIndex("Swipe"), 0);
  const int idle = controller->stateIndex("Idle");
  ASSERT_GE(idle, 0);
  EXPECT_EQ(controller->defaultState(), idle);
  const AnimationClip* fan = nullptr;
  for (const AnimatorState& s : controller->states())
    if (s.clip) fan = s.clip.get();
  ASSERT_NE(fan, nullptr);
  EXPECT_GE(fan->length(), 0.6f);
  EXPECT_LE(fan->length(), 1.0f);
  ASSERT_EQ(fan->events.size(), 1u);
  EXPECT_FLOAT_EQ(fan->events[0].time, fan->length());

  HandRig rig(ControllerSource::File);
  EXPECT_TRUE(rig.animator->unresolvedEventMethods().empty());
  EXPECT_TRUE(fan->missingPaths(rig.hand->transform()).empty());

  // Without a Hand on its object the event has nothing to call.
  Engine engine({.fixedDeltaTime = true});
  GameObject& bare = engine.world().createObject("NoHand");
  auto& animator = bare.addComponent<Animator>();
  animator.setController(controller);
  EXPECT_EQ(animator.unresolvedEventMethods(), std::vector<std::string>{"HandSwipeDone"});
}

TEST(MatchHandTypes, TheHandNeedsItsAnimator) {
  registerGameTypes();
  Engine engine({.fixedDeltaTime = true});
  GameObject& o = engine.world().createObject("Hand");
  auto& hand = o.addComponent<Hand>();
  const TypeInfo* info = Registry::instance().find("Hand");
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->findMethod("HandSwipeDone"), nullptr);
  Faults faults;
  Checker checker(faults, "scenes/test.json", "/Hand", "Hand", "");
  info->runChecks(&hand, checker);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults.lines()[0].find("Animator"), std::string::npos);
  o.addComponent<Animator>();
  Faults none;
  Checker again(none, "scenes/test.json", "/Hand", "Hand", "");
  info->runChecks(&hand, again);
  EXPECT_EQ(none.size(), 0u);
}
