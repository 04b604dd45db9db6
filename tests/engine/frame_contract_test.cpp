// What may change while a frame runs: immediate mutators called inside any phase are
// deferred to the end of the frame with one error line, and nothing a walk still reads is
// freed under it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "tests/engine/test_support.h"

using namespace ember;
using ember::test::addJournaled;
using ember::test::Journaled;

namespace {

using Fire = std::function<void(FramePhase)>;

/// Reports the phases that modules see.
struct ModuleHook : EngineModule {
  Fire* fire;
  explicit ModuleHook(Fire* f) : fire(f) {}
  void beginFrame() override { (*fire)(FramePhase::Input); }
  void fixedStep(float) override { (*fire)(FramePhase::Physics); }
  void render() override { (*fire)(FramePhase::Rendering); }
};

/// Reports the phases that components and routines see.
struct ComponentHook : Component {
  Fire* fire = nullptr;
  void start() override {
    (*fire)(FramePhase::Starting);
    startRoutine(frames());
  }
  void update() override { (*fire)(FramePhase::Updating); }
  Routine frames() {
    for (;;) {
      co_await nextFrame();
      (*fire)(FramePhase::ResumingRoutines);
      co_await endOfFrame();
      (*fire)(FramePhase::EndOfFrame);
    }
  }
};

/// Its onDestroy runs in the sweep.
struct SweepHook : Component {
  Fire* fire = nullptr;
  void onDestroy() override { (*fire)(FramePhase::Sweeping); }
};

struct Mutator {
  const char* name;
  /// Calls the mutator; true when its effect is not visible yet.
  std::function<bool(Engine&, Ref<GameObject> victim)> call;
  /// The error line, with {} for the phase's name.
  const char* line;
  /// True when the deferred effect has happened.
  std::function<bool(Engine&, Ref<GameObject> victim, const std::vector<int>& built)> done;
};

std::vector<Mutator> mutators() {
  return {
      {"destroyImmediate",
       [](Engine& e, Ref<GameObject> v) {
         e.world().destroyImmediate(*v);
         return static_cast<bool>(v);
       },
       "destroyImmediate('/Victim') during {}: use destroy(), which takes effect at the end of this frame",
       [](Engine&, Ref<GameObject> v, const std::vector<int>&) { return !v; }},
      {"unloadSceneObjects",
       [](Engine& e, Ref<GameObject> v) {
         e.world().unloadSceneObjects();
         return static_cast<bool>(v);
       },
       "unloadSceneObjects() during {}: use Engine::loadScene(), which takes effect at the end of this frame",
       [](Engine& e, Ref<GameObject> v, const std::vector<int>&) {
         return !v && e.world().find("/Kept") != nullptr;
       }},
      {"setActiveScene",
       [](Engine& e, Ref<GameObject>) {
         e.world().setActiveScene(7);
         return e.world().activeScene() == 0;
       },
       "setActiveScene(7) during {}: use Engine::loadScene(), which takes effect at the end of this frame",
       [](Engine& e, Ref<GameObject>, const std::vector<int>&) { return e.world().activeScene() == 7; }},
      {"loadSceneNow",
       [](Engine& e, Ref<GameObject>) { return !e.loadSceneNow(2); },
       "loadSceneNow(2) during {}: use loadScene(), which takes effect at the end of this frame",
       [](Engine& e, Ref<GameObject> v, const std::vector<int>& built) {
         return !v && built == std::vector<int>{2} && e.world().find("/Loaded") != nullptr;
       }},
  };
}

/// A scene builder that notes each build index it is asked for and makes one root, "/Loaded".
void buildsSceneInto(Engine& engine, std::vector<int>& built) {
  engine.setSceneBuilder([&built](World& world, int index) {
    built.push_back(index);
    world.createObject("Loaded");
    return true;
  });
}

/// `pattern` with its "{}" replaced by the phase's name.
std::string withPhase(std::string pattern, FramePhase phase) {
  return pattern.replace(pattern.find("{}"), 2, framePhaseName(phase));
}

constexpr FramePhase kPhases[] = {FramePhase::Input,     FramePhase::Starting,         FramePhase::Physics,
                                  FramePhase::Updating,  FramePhase::ResumingRoutines, FramePhase::Rendering,
                                  FramePhase::EndOfFrame, FramePhase::Sweeping};

}  // namespace

TEST(FrameContract, EveryImmediateMutatorIsDeferredInEveryPhaseWithOneErrorLine) {
  for (const Mutator& m : mutators()) {
    for (FramePhase target : kPhases) {
      SCOPED_TRACE(std::string(m.name) + " during " + std::string(framePhaseName(target)));
      ScopedCapture errors(LogChannel::Error);
      std::vector<int> built;
      Engine engine({.fixedDeltaTime = true});
      buildsSceneInto(engine, built);
      bool fired = false, deferred = false;
      FramePhase seen = FramePhase::Idle;
      Ref<GameObject> victim;
      Fire fire = [&](FramePhase phase) {
        if (fired || phase != target || !victim) return;
        fired = true;
        seen = engine.world().phase();
        deferred = m.call(engine, victim);
      };
      engine.addModule(std::make_unique<ModuleHook>(&fire));
      World& world = engine.world();
      world.beginBuild();
      world.createObject("Hooks").addComponent<ComponentHook>().fire = &fire;
      GameObject& doomed = world.createObject("Doomed");
      doomed.addComponent<SweepHook>().fire = &fire;
      GameObject& kept = world.createObject("Kept");
      world.dontDestroyOnLoad(kept);
      victim = &world.createObject("Victim");
      world.endBuild();
      destroy(doomed);
      // Physics steps only once 0.02 s of game time have gathered; routines resume from frame 2.
      for (int frame = 0; frame < 3 && !fired; ++frame) {
        engine.tick();
        if (!fired) {
          ASSERT_EQ(errors.lines().size(), 0u) << errors.lines().front();
        }
      }
      ASSERT_TRUE(fired);
      EXPECT_EQ(seen, target);
      EXPECT_TRUE(deferred) << "took effect inside the frame";
      EXPECT_TRUE(m.done(engine, victim, built)) << "not carried out at the end of the frame";
      EXPECT_EQ(errors.lines(), (std::vector<std::string>{withPhase(m.line, target)}));
      EXPECT_EQ(world.phase(), FramePhase::Idle);
    }
  }
}

TEST(FrameContract, BetweenFramesTheMutatorsActAtOnceWithoutAnError) {
  ScopedCapture errors(LogChannel::Error);
  std::vector<int> built;
  Engine engine({.fixedDeltaTime = true});
  buildsSceneInto(engine, built);
  World& world = engine.world();
  Ref<GameObject> victim = &world.createObject("Victim");
  world.destroyImmediate(*victim);
  EXPECT_FALSE(victim);
  world.setActiveScene(3);
  EXPECT_EQ(world.activeScene(), 3);
  EXPECT_TRUE(engine.loadSceneNow(1));
  EXPECT_EQ(built, std::vector<int>{1});
  world.unloadSceneObjects();
  EXPECT_EQ(world.find("/Loaded"), nullptr);
  EXPECT_TRUE(errors.lines().empty());
}

// A component that destroyed a later object at once used to shift the walk, so the component
// after it silently missed its update.
TEST(FrameContract, DestroyImmediateFromUpdateLeavesEveryOtherComponentItsUpdate) {
  ScopedCapture errors(LogChannel::Error);
  std::vector<std::string> journal;
  Engine engine({.fixedDeltaTime = true});
  Journaled& trigger = addJournaled(engine.world(), journal, "trigger");
  Journaled& victim = addJournaled(engine.world(), journal, "victim");
  addJournaled(engine.world(), journal, "bystander");
  engine.tick();
  journal.clear();
  Ref<GameObject> doomed = &victim.gameObject();
  trigger.onUpdate = [doomed](Journaled& self) {
    if (doomed) self.world().destroyImmediate(*doomed);
  };
  engine.tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"trigger.update", "bystander.update", "victim.disable",
                                               "victim.destroy"}));
  EXPECT_EQ(errors.lines(), (std::vector<std::string>{"destroyImmediate('/victim') during update: use destroy(), "
                                                      "which takes effect at the end of this frame"}));
}

// Loading a scene at once from update() freed the components the walk was about to read.
TEST(FrameContract, LoadSceneNowFromUpdateLoadsAtTheEndOfTheFrame) {
  ScopedCapture errors(LogChannel::Error);
  std::vector<std::string> journal;
  std::vector<int> built;
  Engine engine({.fixedDeltaTime = true});
  engine.setSceneBuilder([&](World& world, int index) {
    built.push_back(index);
    addJournaled(world, journal, "loaded");
    return true;
  });
  Journaled& trigger = addJournaled(engine.world(), journal, "trigger");
  addJournaled(engine.world(), journal, "later");
  engine.tick();
  journal.clear();
  trigger.onUpdate = [](Journaled&) { EXPECT_FALSE(Engine::current().loadSceneNow(1)); };
  engine.tick();
  EXPECT_EQ(built, std::vector<int>{1});
  EXPECT_EQ(journal, (std::vector<std::string>{"trigger.update", "later.update", "trigger.disable", "later.disable",
                                               "trigger.destroy", "later.destroy", "loaded.awake",
                                               "loaded.enable"}));
  EXPECT_EQ(errors.lines(), (std::vector<std::string>{
                                "loadSceneNow(1) during update: use loadScene(), which takes effect at the end of "
                                "this frame"}));
}

// A removal the frame does not defer (a loader dropping what it built) keeps the memory until
// the sweep, so the component being updated may go on using itself.
TEST(FrameContract, ARemovalDuringAWalkFreesNothingTheWalkStillReads) {
  std::vector<std::string> journal;
  Engine engine({.fixedDeltaTime = true});
  Journaled& self = addJournaled(engine.world(), journal, "self");
  addJournaled(engine.world(), journal, "bystander");
  engine.tick();
  journal.clear();
  Ref<GameObject> gone = &self.gameObject();
  self.onUpdate = [&gone](Journaled& me) {
    me.world().discardUnbuilt({&me.gameObject()});
    EXPECT_FALSE(gone);   // Refs read null at once
    me.note("still here");  // and the memory is still there
  };
  engine.tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"self.update", "self.disable", "self.destroy", "self.still here",
                                               "bystander.update"}));
  EXPECT_EQ(engine.world().objectCount(), 1u);
}
