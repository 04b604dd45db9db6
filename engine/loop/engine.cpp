#include "engine/loop/engine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/app_events.h"

namespace ember {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config) : config_(config), previous_(g_current) {
  g_current = this;
  Time::state() = {};
  Input::set({});
  Random::seed(config_.seed);
  world_ = std::make_unique<World>();
}

Engine::~Engine() {
  for (auto& m : modules_) m->sceneUnloading();
  world_.reset();
  modules_.clear();
  g_current = previous_;
}

Engine& Engine::current() { return *g_current; }
Engine* Engine::currentOrNull() { return g_current; }

bool Engine::loadSceneNow(int buildIndex) {
  if (!sceneBuilder_) {
    Log::error("Engine::loadScene(" + std::to_string(buildIndex) + "): no scene builder is set");
    return false;
  }
  for (auto& m : modules_) m->sceneUnloading();
  world_->unloadSceneObjects();
  world_->setActiveScene(buildIndex);
  const bool ok = sceneBuilder_(*world_, buildIndex);
  Log::trace("sceneLoad", {{"buildIndex", buildIndex}, {"ok", ok}, {"frame", Time::frameCount()}});
  return ok;
}

void Engine::tick(double realDeltaSeconds) {
  Time::State& time = Time::state();
  // 1. input
  ++time.frame;
  if (input_) Input::set(input_->next(time.frame));
  for (auto& m : modules_) m->beginFrame();
  if (time.paused) {
    time.deltaTime = 0.0f;
    world_->runPausedUpdates();
    for (auto& m : modules_) m->render();
    for (auto& m : modules_) m->endFrame();
    AppEvents::clear();
    return;
  }
  // 2. time
  const double dt = config_.fixedDeltaTime ? kFixedDeltaTime : std::clamp(realDeltaSeconds, 0.0, kMaxDeltaTime);
  time.deltaTime = static_cast<float>(dt);
  time.time += dt;
  // 3. starts
  world_->runPendingStarts();
  // 4. physics
  physicsAccumulator_ += dt;
  while (physicsAccumulator_ >= kPhysicsStep - 1e-9) {
    physicsAccumulator_ -= kPhysicsStep;
    for (auto& m : modules_) m->fixedStep(kPhysicsStep);
  }
  // 5. updates
  world_->runUpdates();
  // 6. routines: next frame, seconds
  world_->routines().resumeFrameWaits(time.frame, time.time);
  // 7. render
  for (auto& m : modules_) m->render();
  // 8. routines: end of frame
  world_->routines().resumeEndOfFrame();
  // 9. destroys, scene load
  world_->sweepDestroyed();
  if (pendingScene_ >= 0) {
    const int index = pendingScene_;
    pendingScene_ = -1;
    loadSceneNow(index);
  }
  for (auto& m : modules_) m->endFrame();
  AppEvents::clear();
}

}  // namespace ember
