#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/engine/test_support.h"

using namespace ember;
using ember::test::addJournaled;
using ember::test::Journaled;

namespace {

struct PhaseProbe : EngineModule {
  std::vector<std::string>* journal;
  explicit PhaseProbe(std::vector<std::string>* j) : journal(j) {}
  void beginFrame() override { journal->push_back("input"); }
  void fixedStep(float) override { journal->push_back("physics"); }
  void render() override { journal->push_back("render"); }
};

struct Phased : Journaled {
  Routine nextFrames() {
    for (;;) {
      co_await nextFrame();
      note("routine.nextFrame");
    }
  }
  Routine endOfFrames() {
    for (;;) {
      co_await endOfFrame();
      note("routine.endOfFrame");
    }
  }
};

}  // namespace

TEST(FrameLoop, PhasesRunInOrderWithinAFrame) {
  std::vector<std::string> journal;  // outlives the engine, whose shutdown still journals
  Engine engine({.fixedDeltaTime = true});
  engine.addModule(std::make_unique<PhaseProbe>(&journal));
  engine.world().beginBuild();
  auto& object = engine.world().createObject("P");
  auto& p = object.addComponent<Phased>();
  p.journal = &journal;
  p.tag = "p";
  engine.world().endBuild();
  p.onStart = [](Journaled& self) {
    auto& phased = static_cast<Phased&>(self);
    phased.startRoutine(phased.nextFrames());
    phased.startRoutine(phased.endOfFrames());
  };
  engine.tick();  // frame 1: 1/60 s is less than one physics step
  journal.clear();
  p.onUpdate = [](Journaled& self) { destroy(self.gameObject()); };
  engine.tick();  // frame 2: the accumulator reaches one 0.02 s step
  // Routines of an object destroyed this frame still had this frame's turns: the destroy
  // takes effect only in the last phase.
  EXPECT_EQ(journal, (std::vector<std::string>{"input", "physics", "p.update", "p.routine.nextFrame", "render",
                                               "p.routine.endOfFrame", "p.disable", "p.destroy"}));
}

TEST(FrameLoop, StartRunsOnceBeforeTheFirstUpdateAndSpawnsActNextFrame) {
  std::vector<std::string> journal;  // outlives the engine, whose shutdown still journals
  Engine engine({.fixedDeltaTime = true});
  auto& a = addJournaled(engine.world(), journal, "a");
  a.onUpdate = [&](Journaled&) {
    if (Time::frameCount() == 2) addJournaled(engine.world(), journal, "b");
  };
  engine.tick();
  engine.tick();
  engine.tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.update", "b.awake",
                                               "b.enable", "b.start", "a.update", "b.update"}));
}

TEST(FrameLoop, DeltaTimeIsCappedAndFixedWhenAsked) {
  {
    Engine engine;
    engine.tick(1.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    engine.tick(0.01);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.01f);
    EXPECT_NEAR(Time::time(), 1.0f / 3.0f + 0.01f, 1e-6);
    EXPECT_EQ(Time::frameCount(), 2u);
  }
  {
    Engine engine({.fixedDeltaTime = true});
    engine.tick(0.5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
  }
}

TEST(FrameLoop, PhysicsStepsFollowGameTime) {
  std::vector<std::string> journal;
  Engine engine;
  engine.addModule(std::make_unique<PhaseProbe>(&journal));
  for (int i = 0; i < 50; ++i) engine.tick(0.01);  // 0.5 s of game time
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "physics"), 25);
}

TEST(FrameLoop, DisabledComponentGetsNoUpdateButItsObjectStaysLive) {
  std::vector<std::string> journal;  // outlives the engine, whose shutdown still journals
  Engine engine({.fixedDeltaTime = true});
  auto& a = addJournaled(engine.world(), journal, "a");
  engine.tick();
  a.setEnabled(false);
  engine.tick();
  a.setEnabled(true);
  engine.tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.disable", "a.enable",
                                               "a.update"}));
}

namespace {
std::vector<std::string> startsIn(const std::vector<std::string>& journal) {
  std::vector<std::string> starts;
  for (const std::string& line : journal)
    if (line.ends_with(".start")) starts.push_back(line);
  return starts;
}
}  // namespace

TEST(FrameLoop, ComponentsEnabledLaterStartInCreationOrderWhateverOrderTheyWereEnabledIn) {
  std::vector<std::string> journal;  // outlives the engine, whose shutdown still journals
  Engine engine({.fixedDeltaTime = true});
  auto& a = addJournaled(engine.world(), journal, "a");
  auto& b = addJournaled(engine.world(), journal, "b");
  auto& c = addJournaled(engine.world(), journal, "c");
  auto& d = addJournaled(engine.world(), journal, "d");
  for (Journaled* idle : {&b, &c, &d}) idle->gameObject().setActive(false);
  engine.tick();  // only a starts: the others wait, inactive
  a.onUpdate = [&](Journaled&) {
    if (Time::frameCount() != 2) return;
    d.gameObject().setActive(true);
    b.gameObject().setActive(true);
  };
  // b's start enables c, which comes between b and d: c still starts in this pass, before d.
  b.onStart = [&](Journaled&) { c.gameObject().setActive(true); };
  engine.tick();
  EXPECT_EQ(startsIn(journal), (std::vector<std::string>{"a.start"}));
  engine.tick();
  EXPECT_EQ(startsIn(journal), (std::vector<std::string>{"a.start", "b.start", "c.start", "d.start"}));
  journal.clear();
  engine.tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "b.update", "c.update", "d.update"}));
}

TEST(FrameLoop, AComponentWithoutAnUpdateLeavesTheOthersTheirUpdatesInOrder) {
  std::vector<std::string> journal;  // outlives the engine, whose shutdown still journals
  Engine engine({.fixedDeltaTime = true});
  auto& a = addJournaled(engine.world(), journal, "a");
  a.gameObject().addComponent<Component>();
  auto& b = addJournaled(engine.world(), journal, "b");
  engine.tick();
  b.gameObject().addComponent<Component>();
  addJournaled(engine.world(), journal, "c");
  journal.clear();
  engine.tick();
  engine.tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"c.start", "a.update", "b.update", "c.update", "a.update", "b.update",
                                               "c.update"}));
}
