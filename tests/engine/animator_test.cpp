#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/anim/anim.h"
#include "engine/core/log.h"
#include "engine/loop/engine.h"

using namespace ember;

namespace {

/// Stands in for a game component whose method an animation event calls.
struct FanProbe : Component {
  int swipesDone = 0;
  void HandSwipeDone() { ++swipesDone; }
};

/// The lookup the data registry will provide, reduced to the one probe type.
Animator::EventMethod probeLookup(GameObject& object, std::string_view method) {
  auto* probe = object.getComponent<FanProbe>();
  if (!probe || method != "HandSwipeDone") return {};
  return [probe] { probe->HandSwipeDone(); };
}

/// Puts the probe lookup in place for one test and the previous one back after it.
struct LookupScope {
  Animator::MethodLookup previous = Animator::setMethodLookup(probeLookup);
  ~LookupScope() { Animator::setMethodLookup(std::move(previous)); }
};

/// Idle --Swipe--> Fan (0.5 s, event at its end) --exit time 1--> Idle.
std::shared_ptr<AnimatorController> fanController() {
  auto fan = std::make_shared<AnimationClip>();
  fan->name = "fan";
  fan->key("", CurveProperty::Euler, 0.0f, {0, 0, 0}).key("", CurveProperty::Euler, 0.5f, {0, 0, 40});
  fan->event(0.5f, "HandSwipeDone");
  auto c = std::make_shared<AnimatorController>();
  c->name = "hand";
  c->addTrigger("Swipe");
  c->addState("Idle");
  c->addState("Fan", fan);
  c->addTransition("Idle", "Fan").whenTriggered("Swipe");
  c->addTransition("Fan", "Idle").afterExitTime(1.0f);
  return c;
}

struct AnimWorld {
  Engine engine{{.fixedDeltaTime = true}};
  GameObject& object = engine.world().createObject("Hand");
  Animator& animator = object.addComponent<Animator>();
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.tick();
  }
};

}  // namespace

TEST(Animator, EndEventCallsTheBoundMethodOncePerPass) {
  LookupScope lookup;
  AnimWorld w;
  auto& probe = w.object.addComponent<FanProbe>();
  w.animator.setController(fanController());
  EXPECT_TRUE(w.animator.unresolvedEventMethods().empty());
  EXPECT_TRUE(w.animator.isInState("Idle"));
  w.run(10);
  EXPECT_EQ(probe.swipesDone, 0);
  w.animator.setTrigger("Swipe");
  w.run(1);
  EXPECT_TRUE(w.animator.isInState("Fan"));
  w.run(15);
  EXPECT_NEAR(w.object.transform().localEulerAngles().z, 40.0f * 15.0f / 30.0f, 0.01f);
  EXPECT_EQ(probe.swipesDone, 0);
  w.run(60);
  EXPECT_EQ(probe.swipesDone, 1);
  EXPECT_TRUE(w.animator.isInState("Idle"));
  w.animator.setTrigger("Swipe");
  w.run(60);
  EXPECT_EQ(probe.swipesDone, 2);

  // A clip that holds its end fires the end event once however long it stays.
  auto held = std::make_shared<AnimatorController>();
  auto clip = std::make_shared<AnimationClip>();
  clip->setLength(0.2f).event(0.2f, "HandSwipeDone");
  held->addState("Hold", clip);
  w.animator.setController(held);
  w.run(60);
  EXPECT_EQ(probe.swipesDone, 3);
}

TEST(Animator, LoopingEventsFireForEveryPassAStepJumps) {
  AnimWorld w;
  auto clip = std::make_shared<AnimationClip>();
  clip->loop = true;
  clip->setLength(0.1f).event(0.0f, "Tick").event(0.05f, "Half");
  auto c = std::make_shared<AnimatorController>();
  c->addState("Loop", clip);
  int ticks = 0, halves = 0;
  w.animator.bindEvent("Tick", [&] { ++ticks; });
  w.animator.bindEvent("Half", [&] { ++halves; });
  w.animator.setController(c);
  w.animator.step(0.33f);  // passes 0.0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(halves, 3);
  w.animator.step(0.0f);
  w.animator.step(0.015f);  // 0.33 -> 0.345: nothing
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(halves, 3);
  w.animator.step(0.06f);  // 0.345 -> 0.405 passes 0.35 and 0.4
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(halves, 4);
}

TEST(Animator, TriggerIsConsumedByTheTransitionThatUsesIt) {
  AnimWorld w;
  auto c = std::make_shared<AnimatorController>();
  c->addTrigger("Go");
  c->addState("A");
  c->addState("B");
  c->addState("C");
  c->addTransition("A", "B").whenTriggered("Go");
  c->addTransition("B", "C").whenTriggered("Go");
  w.animator.setController(c);
  w.animator.setTrigger("Go");
  w.run(5);
  EXPECT_TRUE(w.animator.isInState("B"));
  w.animator.setTrigger("Go");
  w.animator.resetTrigger("Go");
  w.run(5);
  EXPECT_TRUE(w.animator.isInState("B"));
  w.animator.setTrigger("Go");
  w.run(1);
  EXPECT_TRUE(w.animator.isInState("C"));
}

TEST(Animator, ExitTimeAndBoolTransitionsAndDirectPlay) {
  AnimWorld w;
  GameObject& arm = w.engine.world().createObject("Arm", &w.object.transform());
  auto walk = std::make_shared<AnimationClip>();
  walk->loop = true;
  walk->key("Arm", CurveProperty::Position, 0.0f, {0, 0, 0}).key("Arm", CurveProperty::Position, 1.0f, {0, 2, 0});
  auto sad = std::make_shared<AnimationClip>();
  sad->key("", CurveProperty::Scale, 0.0f, {0.5f, 0.5f, 0.5f}).key("", CurveProperty::Scale, 0.5f, {1, 1, 1});
  auto c = std::make_shared<AnimatorController>();
  c->addBool("Walk");
  c->addState("Idle");
  c->addState("Walking", walk);
  c->addState("Sad", sad);
  c->addTransition("Idle", "Walking").whenTrue("Walk");
  c->addTransition("Walking", "Idle").whenFalse("Walk");
  c->addTransition("Sad", "Idle").afterExitTime(1.0f);
  w.animator.setController(c);

  w.run(3);
  EXPECT_TRUE(w.animator.isInState("Idle"));
  w.animator.setBool("Walk", true);
  EXPECT_TRUE(w.animator.getBool("Walk"));
  w.run(1);
  EXPECT_TRUE(w.animator.isInState("Walking"));
  w.run(15);  // a quarter second into the walk: linear between the keys
  EXPECT_NEAR(arm.transform().localPosition().y, 0.5f, 1e-3f);
  w.run(60);  // the loop wraps
  EXPECT_NEAR(arm.transform().localPosition().y, 0.5f, 1e-2f);
  w.animator.setBool("Walk", false);
  w.run(1);
  EXPECT_TRUE(w.animator.isInState("Idle"));

  w.animator.play("Sad");  // straight in, first pose written at once
  EXPECT_TRUE(w.animator.isInState("Sad"));
  EXPECT_EQ(w.object.transform().localScale(), glm::vec3(0.5f));
  w.run(28);
  EXPECT_TRUE(w.animator.isInState("Sad"));
  EXPECT_LT(w.animator.normalizedTime(), 1.0f);
  w.run(3);
  EXPECT_TRUE(w.animator.isInState("Idle"));
  EXPECT_EQ(w.object.transform().localScale(), glm::vec3(1.0f));
}

TEST(Animator, UnknownNamesAndUnboundEventsLogOncePerName) {
  AnimWorld w;
  ScopedCapture errors(LogChannel::Error);
  w.animator.setBool("Walk", true);  // no controller yet
  w.animator.setController(fanController());
  for (int i = 0; i < 3; ++i) {
    w.animator.setBool("Wlak", true);
    w.animator.setTrigger("Swpie");
    w.animator.play("Idel");
    w.animator.setBool("Swipe", true);  // a trigger, not a bool
  }
  EXPECT_FALSE(w.animator.getBool("Wlak"));
  EXPECT_EQ(errors.lines().size(), 5u);
  EXPECT_TRUE(errors.contains("Animator on '/Hand': no state \"Idel\" in controller 'hand' (play ignored)"));
  // No lookup and no binding: the event is reported when it would fire, once.
  EXPECT_EQ(w.animator.unresolvedEventMethods(), std::vector<std::string>{"HandSwipeDone"});
  for (int round = 0; round < 2; ++round) {
    w.animator.setTrigger("Swipe");
    w.run(60);
  }
  EXPECT_EQ(errors.lines().size(), 6u);
  EXPECT_TRUE(w.animator.isInState("Idle"));
}

TEST(Animator, AClipPathThatLeadsNowhereIsReportedOnceAndTheOthersStillAnimate) {
  AnimWorld w;
  GameObject& arm = w.engine.world().createObject("Arm", &w.object.transform());
  auto wave = std::make_shared<AnimationClip>();
  wave->name = "wave";
  wave->loop = true;
  wave->key("Arm", CurveProperty::Position, 0.0f, {0, 0, 0}).key("Arm", CurveProperty::Position, 1.0f, {0, 2, 0});
  wave->key("Leg", CurveProperty::Position, 0.0f, {0, 0, 0}).key("Leg", CurveProperty::Position, 1.0f, {0, 1, 0});
  wave->key("Leg", CurveProperty::Scale, 0.0f, {1, 1, 1});
  auto c = std::make_shared<AnimatorController>();
  c->name = "waver";
  c->addState("Wave", wave);
  ScopedCapture errors(LogChannel::Error);
  w.animator.setController(c);
  w.run(30);
  EXPECT_GT(arm.transform().localPosition().y, 0.5f);
  EXPECT_EQ(wave->missingPaths(w.object.transform()), std::vector<std::string>{"Leg"});
  ASSERT_EQ(errors.lines().size(), 1u);
  EXPECT_TRUE(errors.contains("Animator on '/Hand': clip 'wave' animates \"Leg\", which is not below this object"));
}

TEST(Animator, EventThatReplaysAStateStopsTheOldStep) {
  AnimWorld w;
  auto clip = std::make_shared<AnimationClip>();
  clip->setLength(1.0f).event(0.2f, "Restart").event(0.4f, "Late");
  auto c = std::make_shared<AnimatorController>();
  c->addState("Idle");
  c->addState("Act", clip);
  int late = 0;
  w.animator.bindEvent("Restart", [&] { w.animator.play("Idle"); });
  w.animator.bindEvent("Late", [&] { ++late; });
  w.animator.setController(c);
  w.animator.play("Act");
  w.animator.step(0.5f);
  EXPECT_TRUE(w.animator.isInState("Idle"));
  EXPECT_EQ(late, 0);
}

namespace {
std::filesystem::path writeFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
  return path;
}
}  // namespace

TEST(AnimatorController, LoadsTheDocumentedShapeWithClipFiles) {
  LookupScope lookup;
  const auto dir = std::filesystem::temp_directory_path() / ("ember_anim_" + std::to_string(::getpid()));
  writeFile(dir / "clips" / "fan.json", R"({"length": 0.5, "curves": [
      {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}]}],
      "events": [{"time": 0.5, "method": "HandSwipeDone"}]})");
  const auto file = writeFile(dir / "hand.json", R"({
      "parameters": [{"name": "Swipe", "type": "trigger"}, {"name": "Rest", "type": "bool", "default": true}],
      "clips": {"wave": {"loop": true, "curves": [{"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]}},
      "states": [{"name": "Idle"}, {"name": "Fan", "clip": "clips/fan.json"}, {"name": "Wave", "clip": "wave", "speed": 2}],
      "defaultState": "Idle",
      "transitions": [
        {"from": "Idle", "to": "Fan", "conditions": [{"trigger": "Swipe"}]},
        {"from": "Fan", "to": "Idle", "exitTime": 1.0},
        {"from": "*", "to": "Wave", "conditions": [{"bool": "Rest", "is": false}]}]})");
  AnimWorld w;
  auto& probe = w.object.addComponent<FanProbe>();
  ASSERT_TRUE(w.animator.loadController(file));
  EXPECT_EQ(w.animator.controller()->name, "hand");
  EXPECT_TRUE(w.animator.getBool("Rest"));
  EXPECT_EQ(w.animator.controller()->states()[2].speed, 2.0f);
  w.animator.setTrigger("Swipe");
  w.run(45);
  EXPECT_EQ(probe.swipesDone, 1);
  EXPECT_TRUE(w.animator.isInState("Idle"));
  w.animator.setBool("Rest", false);
  w.run(5);
  EXPECT_TRUE(w.animator.isInState("Wave"));  // and the any-state transition does not re-enter it
  EXPECT_GT(w.animator.normalizedTime(), 0.0f);
  std::filesystem::remove_all(dir);
}

TEST(AnimatorController, ReportsEveryFaultWithItsPlace) {
  struct Case {
    const char* json;
    const char* fault;
  };
  const Case cases[] = {
      {R"({"states": []})", "t.json: has no states"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "t.json.transitions[0]: transition to unknown state \"B\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"bool": "X"}]}]})",
       "t.json.transitions[0]: transition condition on unknown parameter \"X\""},
      {R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"bool": "T"}]}]})",
       "t.json.transitions[0]: transition condition treats parameter \"T\" as a bool, but it is not one"},
      {R"({"parameters": [{"name": "T", "type": "Trigger"}], "states": [{"name": "A"}]})",
       "t.json.parameters[0].type: must be \"bool\" or \"trigger\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A"}]})",
       "t.json: transition 0 needs at least one condition or an exit time, or it would fire every frame"},
      {R"({"states": [{"name": "A", "clip": "../outside.json"}]})",
       "t.json.states[0].clip: \"../outside.json\" leaves the controller's folder"},
      {R"({"states": [{"name": "A", "clip": "nope"}]})", "t.json.states[0].clip: no clip named \"nope\" in \"clips\""},
      {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "colour", "keys": []}]}}]})",
       "t.json.states[0].clip.curves[0].property: must be \"position\", \"euler\" or \"scale\""},
      {R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 2, "method": "M"}]}}]})",
       "t.json.states[0].clip: event \"M\" at 2.000000 s lies outside the clip (0 to its length)"},
      {R"({"states": [{"name": "A"}], "speed": 2})", "t.json: unknown key \"speed\""},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "t.json: state \"A\" is declared twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<std::string> faults;
    auto controller = AnimatorController::fromJson(nlohmann::json::parse(c.json), "t.json", AnimatorController::clipFilesIn("."), faults);
    EXPECT_EQ(controller, nullptr);
    EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end()) << (faults.empty() ? "none" : faults[0]);
  }
  // A controller built in code with a fault is refused by the animator.
  AnimWorld w;
  ScopedCapture errors(LogChannel::Error);
  auto bad = std::make_shared<AnimatorController>();
  bad->addState("A");
  bad->addTransition("A", "Missing").afterExitTime(1.0f);
  w.animator.setController(bad);
  EXPECT_EQ(w.animator.controller(), nullptr);
  EXPECT_EQ(errors.lines().size(), 1u);
}
