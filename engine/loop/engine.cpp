/*
 * Runs the game one frame at a time: tick() samples input, advances the clock and takes the world
 * and the modules through their phases in a fixed order. A paused frame takes a short path that
 * still updates, renders and ends the frame but leaves the clock, the physics accumulator and a
 * pending scene untouched. buildScene() does the work of both ways to load, at once or through
 * pendingScene_. Engines nest, each putting back on destruction the one that was current before
 * it.
 */
#include "engine/loop/engine.h"

#include <algorithm>
#include <csignal>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/app_events.h"

namespace ember {
namespace {
Engine* g_current = nullptr;
volatile std::sig_atomic_t g_loadingScene = 0;

/// The first frame after a pause: a press or a touch that ended while paused ends now, where
/// the pointer is, so that what it held is let go as any release lets go.
void endWhatEndedInPause(InputFrame& now, const InputFrame& beforePause) {
  if (beforePause.pointerHeld && !now.pointerHeld && !now.pointerUp) now.pointerUp = true;
  for (const Touch& touch : beforePause.touches) {
    // These were already reported as over in the last played frame; ending them again would
    // release twice.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
    const bool still = std::any_of(now.touches.begin(), now.touches.end(),
                                   [&](const Touch& t) { return t.fingerId == touch.fingerId; });
    if (!still) now.touches.push_back({touch.fingerId, touch.position, glm::vec2(0.0f), TouchPhase::Ended});
  }
}

}  // namespace

Engine::Engine(EngineConfig config) : config_(config), previous_(g_current) {
  g_current = this;
  Time::state() = {};
  Input::set({});
  Random::seed(config_.seed);
  world_ = std::make_unique<World>();
}

// The world goes before the modules because a component being destroyed may still look up its
// module, as PhysicsWorld::current() does through g_current; for the same reason g_current is
// restored last.
Engine::~Engine() {
  for (auto& m : modules_) m->sceneUnloading();
  world_.reset();
  modules_.clear();
  g_current = previous_;
}

Engine& Engine::current() { return *g_current; }
bool Engine::loadingScene() { return g_loadingScene != 0; }
Engine* Engine::currentOrNull() { return g_current; }

bool Engine::loadSceneNow(int buildIndex) {
  if (world_->phase() != FramePhase::Idle) {
    Log::error("loadSceneNow(" + std::to_string(buildIndex) + ") during " +
               std::string(framePhaseName(world_->phase())) +
               ": use loadScene(), which takes effect at the end of this frame");
    loadScene(buildIndex);
    return false;
  }
  return buildScene(buildIndex);
}

bool Engine::buildScene(int buildIndex) {
  if (!sceneBuilder_) {
    Log::error("Engine::loadScene(" + std::to_string(buildIndex) + "): no scene builder is set");
    return false;
  }
  // From here on the old scene is given up even if the builder fails; a missing builder returns
  // above with it intact.
  for (auto& m : modules_) m->sceneUnloading();
  world_->unloadSceneObjects();
  world_->setActiveScene(buildIndex);
  g_loadingScene = 1;
  const bool ok = sceneBuilder_(*world_, buildIndex);
  g_loadingScene = 0;
  Log::trace("sceneLoad", {{"buildIndex", buildIndex}, {"ok", ok}, {"frame", Time::frameCount()}});
  return ok;
}

void Engine::tick(double realDeltaSeconds) {
  using Phase = WorldLoop::PhaseScope;
  World& world = *world_;
  Time::State& time = Time::state();
  // 1. input
  ++time.frame;
  world.routines().setClock(time.frame, time.time);
  {
    Phase phase(world, FramePhase::Input);
    if (input_) Input::set(input_->next(time.frame));
    if (time.paused) {
      pausedSinceLastPlayed_ = true;
    } else {
      if (pausedSinceLastPlayed_) endWhatEndedInPause(Input::state(), lastPlayedInput_);
      pausedSinceLastPlayed_ = false;
      lastPlayedInput_ = Input::state();
    }
    for (auto& m : modules_) m->beginFrame();
  }
  if (time.paused) {
    time.deltaTime = 0.0f;
    {
      Phase phase(world, FramePhase::Updating);
      WorldLoop::runPausedUpdates(world);
    }
    {
      Phase phase(world, FramePhase::Rendering);
      for (auto& m : modules_) m->render();
    }
    endFrame();
    return;
  }
  // 2. time
  const double dt = config_.fixedDeltaTime ? kFixedDeltaTime : std::clamp(realDeltaSeconds, 0.0, kMaxDeltaTime);
  time.deltaTime = static_cast<float>(dt);
  time.time += dt;
  world.routines().setClock(time.frame, time.time);
  // 3. starts
  {
    Phase phase(world, FramePhase::Starting);
    WorldLoop::runPendingStarts(world);
  }
  // 4. physics
  {
    Phase phase(world, FramePhase::Physics);
    physicsAccumulator_ += dt;
    // What is left below one step is carried over. At 1/60 s a frame, the first six frames make
    // 0.1 s and run 0, 1, 1, 1, 1 and 1 steps. The 1e-9 keeps rounding from putting off a step
    // that is due.
    while (physicsAccumulator_ >= kPhysicsStep - 1e-9) {
      physicsAccumulator_ -= kPhysicsStep;
      for (auto& m : modules_) m->fixedStep(kPhysicsStep);
    }
  }
  // 5. updates
  {
    Phase phase(world, FramePhase::Updating);
    WorldLoop::runUpdates(world);
  }
  // 6. routines: next frame, seconds
  {
    Phase phase(world, FramePhase::ResumingRoutines);
    world.routines().resumeFrameWaits();
  }
  // 7. render
  {
    Phase phase(world, FramePhase::Rendering);
    for (auto& m : modules_) m->render();
  }
  // 8. routines: end of frame
  {
    Phase phase(world, FramePhase::EndOfFrame);
    world.routines().resumeEndOfFrame();
  }
  // 9. destroys, scene load
  {
    Phase phase(world, FramePhase::Sweeping);
    WorldLoop::sweepDestroyed(world);
  }
  if (pendingScene_ >= 0) {
    const int index = pendingScene_;
    // Cleared before the build, so that a loadScene() made by the builder itself stays for the
    // next played frame instead of being wiped.
    pendingScene_ = -1;
    buildScene(index);
  }
  endFrame();
}

void Engine::endFrame() {
  // With a phase set, a loadSceneNow() from a module's endFrame() turns into a request instead of
  // replacing the world under the modules.
  WorldLoop::PhaseScope phase(*world_, FramePhase::EndOfFrame);
  for (auto& m : modules_) m->endFrame();
  AppEvents::clear();
}

}  // namespace ember
