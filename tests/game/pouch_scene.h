#pragma once
// A scene with the coal pouch alone, the real InputManager and physics, driven frame by frame
// with held-pointer movements, each frame 1/60 s unless the scene is made with longer frames.
#include <memory>
#include <optional>

#include "engine/loop/engine.h"
#include "game/input/input_manager.h"
#include "fire_rig.h"
#include "kitchen_scene.h"

namespace ember::game::testing {

/// Opens the pouch's state to the tests.
struct PouchProbe : Pouch {
  using Pouch::coalMaterials;
  using Pouch::currentBlendShapeValue;
  using Pouch::generatedCoals;
  using Pouch::isPouchOpened;
};

class PouchScene {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  explicit PouchScene(PouchLayout layout = {}, bool twoTemplates = false, double frameSeconds = kDt)
      : frameSeconds(frameSeconds) {
    engine.setInputSource(&input);
    PhysicsWorld::install(engine);
    World& w = engine.world();
    w.beginBuild();
    w.createObject("Input").addComponent<InputManager>();
    std::vector<PrefabRef<Coal>> templates{coals.big};
    if (twoTemplates) templates.push_back(coals.small);
    rig.emplace(w, templates, layout);
    w.endBuild();
    engine.tick(frameSeconds);
  }

  PouchProbe& pouch() { return *rig->pouch; }
  Transform& base() { return rig->base->transform(); }
  Transform& node(WayPoint PouchProbe::*point) { return (pouch().*point).pointTransform->transform(); }

  /// Calls MoveOpenningPoint and ticks until its callback has run.
  void enter(float delay = 0.0f) {
    const int before = arrivals;
    pouch().MoveOpenningPoint(delay, [this] { ++arrivals; });
    for (int i = 0; i < 600 && arrivals == before; ++i) engine.tick(frameSeconds);
    ASSERT_EQ(arrivals, before + 1);
  }
  /// A press, then one held frame per movement, the pointer moved by it.
  void rub(const std::vector<glm::vec2>& moves) {
    frame(true, true, false);
    for (glm::vec2 m : moves) {
      pointer_ += m;
      frame(false, true, false);
    }
  }
  void release() { frame(false, false, true); }
  void frame(bool down, bool held, bool up) {
    input.queue.push_back(InputFrame::pointer(pointer_, down, held, up));
    engine.tick(frameSeconds);
  }
  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.tick(frameSeconds);
  }
  /// Ticks idle frames until `done`, at most `maxFrames`; false if it never held.
  bool tickUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine.tick(frameSeconds);
    }
    return done();
  }
  /// Enters, rubs the pouch open and waits until it is out of the scene.
  void pour() {
    enter();
    rub({{600, 0}, {-600, 0}});
    release();
    ASSERT_TRUE(tickUntil([&] { return pouch().IsPouchOutOfScene(); }));
  }
  int activeCoals() {
    int n = 0;
    for (const auto& c : pouch().generatedCoals) n += c->gameObject().activeSelf() ? 1 : 0;
    return n;
  }

  double frameSeconds;
  Engine engine{EngineConfig{.fixedDeltaTime = false}};
  ScriptedInput input;
  CoalAssets coals;
  std::optional<PouchRig<PouchProbe>> rig;
  int arrivals = 0;

 private:
  glm::vec2 pointer_{100, 900};
};

}  // namespace ember::game::testing
