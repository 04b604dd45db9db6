#pragma once
// The frame loop. Engine::tick() runs one frame in nine phases:
//   1 input sampled          2 time advanced (delta capped at 1/3 s; 1/60 s when fixed)
//   3 pending start() calls  4 physics in fixed 0.02 s steps
//   5 update()               6 routines waiting for the next frame or for seconds
//   7 render                 8 routines waiting for the end of the frame
//   9 deferred destroys, then a pending scene load
// A paused frame (Engine::setPaused) samples input, calls start() and update() of the
// components that update while paused (Component::updatesWhilePaused: the controls of a
// pause panel) and renders; game time, other starts and updates, physics, routines, destroys
// and scene loads wait for the first frame after the pause. A press or a touch that ended
// while paused ends in that first frame (its pointerUp, its Ended phase), where the pointer is.
// Services (physics, render, UI, audio) plug in as EngineModules and are called in the
// phases that concern them, in the order they were added. One engine is current at a time.
// The world is told each phase as it runs (World::phase); a scene load asked for in a frame
// is built after phase 9, with the world between frames again.
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace ember {

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  /// Phase 1, after the input of the frame is set.
  virtual void beginFrame() {}
  /// Phase 4, once per fixed step.
  virtual void fixedStep(float dt) { (void)dt; }
  /// Phase 7.
  virtual void render() {}
  /// After phase 9, once the world is settled (a scene may have been loaded).
  virtual void endFrame() {}
  /// Before the world's objects are unloaded for a scene load, and at shutdown.
  virtual void sceneUnloading() {}
};

struct EngineConfig {
  bool fixedDeltaTime = false;  ///< every frame lasts exactly 1/60 s of game time
  uint64_t seed = 0;
};

class Engine {
 public:
  static constexpr double kMaxDeltaTime = 1.0 / 3.0;
  static constexpr double kFixedDeltaTime = 1.0 / 60.0;
  static constexpr float kPhysicsStep = 0.02f;

  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine constructed last and still alive.
  static Engine& current();
  static Engine* currentOrNull();

  World& world() { return *world_; }
  const EngineConfig& config() const { return config_; }

  /// Runs one frame; `realDeltaSeconds` is ignored with a fixed delta time.
  void tick(double realDeltaSeconds = kFixedDeltaTime);
  void setInputSource(InputSource* source) { input_ = source; }
  InputSource* inputSource() const { return input_; }

  template <class M>
  M& addModule(std::unique_ptr<M> module) {
    M& ref = *module;
    modules_.push_back(std::move(module));
    return ref;
  }
  template <class M>
  M* module() const {
    for (auto& m : modules_)
      if (auto* t = dynamic_cast<M*>(m.get())) return t;
    return nullptr;
  }

  /// Builds the objects of a scene into the world; false when the scene cannot be built.
  using SceneBuilder = std::function<bool(World& world, int buildIndex)>;
  void setSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
  /// Requests a load; it is carried out at the end of the frame (phase 9).
  void loadScene(int buildIndex) { pendingScene_ = buildIndex; }
  /// Loads at once, between frames (start-up, tools and tests); false when the scene cannot be
  /// built. During a frame it logs an error, asks loadScene() instead and returns false.
  bool loadSceneNow(int buildIndex);
  int activeScene() const { return world_->activeScene(); }
  /// Whether a scene is being built now, in any engine; safe to read from a signal handler.
  static bool loadingScene();

  /// Takes effect from the next frame; the frame that calls it runs to its end as it began.
  void setPaused(bool paused) { Time::state().paused = paused; }

 private:
  bool buildScene(int buildIndex);
  void endFrame();

  EngineConfig config_;
  std::unique_ptr<World> world_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  InputSource* input_ = nullptr;
  SceneBuilder sceneBuilder_;
  int pendingScene_ = -1;
  /// The input of the last frame that was not paused, and whether frames were paused since.
  InputFrame lastPlayedInput_;
  bool pausedSinceLastPlayed_ = false;
  double physicsAccumulator_ = 0.0;
  Engine* previous_ = nullptr;
};

/// Scene loading for game code.
class SceneManager {
 public:
  static void loadScene(int buildIndex) { Engine::current().loadScene(buildIndex); }
  static int activeSceneBuildIndex() { return Engine::current().activeScene(); }
};

}  // namespace ember
