#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/engine/test_support.h"

using namespace ember;

namespace {

struct Runner : Component {
  std::vector<std::string>* journal = nullptr;
  int steps = 0;
  RoutineHandle handle;

  void note(const std::string& s) { journal->push_back(s); }

  Routine counting() {
    for (;;) {
      ++steps;  // touches the component: must never run after it is gone
      co_await nextFrame();
    }
  }
  Routine waitSeconds(double t) {
    note("wait.begin@" + std::to_string(Time::frameCount()));
    co_await seconds(t);
    note("wait.end@" + std::to_string(Time::frameCount()));
  }
  Routine child(std::string name, int frames) {
    note(name + ".begin");
    for (int i = 0; i < frames; ++i) co_await nextFrame();
    note(name + ".end");
  }
  Routine parent() {
    note("parent.begin");
    co_await child("quick", 0);
    note("parent.afterQuick");
    co_await child("slow", 2);
    note("parent.end@" + std::to_string(Time::frameCount()));
  }
  Routine stopsItself() {
    co_await nextFrame();  // from here on `handle` names this routine
    note("self.step1");
    stopRoutine(handle);
    note("self.afterStop");  // the current step goes on to its next wait
    co_await nextFrame();
    note("self.never");
  }
};

struct Fixture {
  std::vector<std::string> journal;
  Engine engine{{.fixedDeltaTime = true}};
  GameObject& object = engine.world().createObject("R");
  Runner& runner = object.addComponent<Runner>();
  Fixture() { runner.journal = &journal; }
};

}  // namespace

TEST(Routines, FirstStepRunsInsideTheCallersFrame) {
  Fixture f;
  f.engine.tick();
  f.runner.startRoutine(f.runner.counting());
  EXPECT_EQ(f.runner.steps, 1);  // before startRoutine returned
  f.engine.tick();
  f.engine.tick();
  EXPECT_EQ(f.runner.steps, 3);
}

TEST(Routines, SecondsWaitCountsGameTime) {
  Fixture f;
  f.engine.tick();  // frame 1, t = 1/60
  f.runner.startRoutine(f.runner.waitSeconds(0.5));
  for (int i = 0; i < 40; ++i) f.engine.tick();
  // 0.5 s at 1/60 s per frame is 30 frames after frame 1.
  EXPECT_EQ(f.journal, (std::vector<std::string>{"wait.begin@1", "wait.end@31"}));
}

TEST(Routines, AwaitingARoutineRunsItAsAChild) {
  Fixture f;
  f.engine.tick();
  f.runner.startRoutine(f.runner.parent());
  EXPECT_EQ(f.journal, (std::vector<std::string>{"parent.begin", "quick.begin", "quick.end", "parent.afterQuick",
                                                 "slow.begin"}));
  for (int i = 0; i < 4; ++i) f.engine.tick();
  EXPECT_EQ(f.journal.back(), "parent.end@3");
  EXPECT_EQ(f.engine.world().routines().runningCount(), 0u);
}

TEST(Routines, StopByHandleAndStoppingItselfEndsAfterTheCurrentStep) {
  Fixture f;
  const RoutineHandle h = f.runner.startRoutine(f.runner.counting());
  f.engine.tick();
  f.runner.stopRoutine(h);
  f.engine.tick();
  EXPECT_EQ(f.runner.steps, 2);
  f.runner.stopRoutine(h);  // stopping an ended routine does nothing

  f.runner.handle = f.runner.startRoutine(f.runner.stopsItself());
  f.engine.tick();
  EXPECT_EQ(f.journal, (std::vector<std::string>{"self.step1", "self.afterStop"}));
  EXPECT_FALSE(f.engine.world().routines().isRunning(f.runner.handle));
}

TEST(Routines, StoppingAParentStopsItsChild) {
  Fixture f;
  const RoutineHandle h = f.runner.startRoutine(f.runner.parent());
  f.runner.stopRoutine(h);
  for (int i = 0; i < 4; ++i) f.engine.tick();
  EXPECT_EQ(f.journal.back(), "slow.begin");
  EXPECT_EQ(f.engine.world().routines().runningCount(), 0u);
}

// Run under AddressSanitizer by scripts/test: a routine that kept running after its
// component is freed would be reported as a use-after-free.
TEST(Routines, EndWhenTheirObjectIsDeactivatedOrDestroyed) {
  Fixture f;
  f.runner.startRoutine(f.runner.counting());
  f.object.setActive(false);
  f.engine.tick();
  f.object.setActive(true);  // reactivation does not bring the old routine back
  f.engine.tick();
  EXPECT_EQ(f.runner.steps, 1);

  GameObject& other = f.engine.world().createObject("Doomed");
  auto& doomed = other.addComponent<Runner>();
  doomed.startRoutine(doomed.counting());
  destroy(other);
  f.engine.tick();
  f.engine.tick();
  EXPECT_EQ(f.engine.world().routines().runningCount(), 0u);
}

TEST(Routines, RoutineOfAnotherComponentEndsWithThatComponentsObject) {
  Fixture f;
  // The runner runs a member routine of a component on another object; when that object is
  // destroyed, the routine ends too, although its owner lives on.
  GameObject& other = f.engine.world().createObject("Other");
  auto& target = other.addComponent<Runner>();
  f.runner.startRoutine(target.counting());
  f.engine.tick();
  destroy(other);
  f.engine.tick();
  f.engine.tick();
  EXPECT_EQ(f.engine.world().routines().runningCount(), 0u);
}

TEST(Routines, EndOfFrameWaitersResumeAfterRenderInTheSameFrame) {
  std::vector<std::string> journal;
  struct Probe : EngineModule {
    std::vector<std::string>* j;
    void render() override { j->push_back("render"); }
  };
  struct Eof : Component {
    std::vector<std::string>* j;
    Routine run() {
      j->push_back("step@" + std::to_string(Time::frameCount()));
      co_await endOfFrame();
      j->push_back("eof@" + std::to_string(Time::frameCount()));
      co_await endOfFrame();
      j->push_back("eof@" + std::to_string(Time::frameCount()));
    }
    void update() override {
      if (Time::frameCount() == 1) startRoutine(run());
    }
  };
  Engine engine({.fixedDeltaTime = true});
  auto probe = std::make_unique<Probe>();
  probe->j = &journal;
  engine.addModule(std::move(probe));
  auto& e = engine.world().createObject("E").addComponent<Eof>();
  e.j = &journal;
  engine.tick();
  engine.tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"step@1", "render", "eof@1", "render", "eof@2"}));
}
