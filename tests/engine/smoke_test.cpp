#include <gtest/gtest.h>

#include "engine/loop/engine.h"

using namespace ember;

namespace {
struct Counter : Component {
  std::vector<std::string>* log;
  int updates = 0;
  void awake() override { log->push_back("awake"); }
  void start() override {
    log->push_back("start");
    startRoutine(run());
  }
  void update() override { ++updates; }
  Routine run() {
    log->push_back("r0");
    co_await nextFrame();
    log->push_back("r1");
    co_await seconds(0.1);
    log->push_back("r2");
  }
};
}  // namespace

TEST(Smoke, LifecycleAndRoutine) {
  Engine engine({.fixedDeltaTime = true});
  std::vector<std::string> log;
  engine.world().beginBuild();
  auto& go = engine.world().createObject("A");
  auto& c = go.addComponent<Counter>();
  c.log = &log;
  engine.world().endBuild();
  for (int i = 0; i < 10; ++i) engine.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "start", "r0", "r1", "r2"}));
  EXPECT_EQ(c.updates, 10);
  Ref<Counter> ref(&c);
  destroy(go);
  EXPECT_TRUE(ref);
  engine.tick();
  EXPECT_FALSE(ref);
}

#include "engine/render/camera.h"

TEST(Smoke, CameraCentreRayAndProjection) {
  Engine engine({.fixedDeltaTime = true});
  auto& go = engine.world().createObject("Cam");
  auto& cam = go.addComponent<Camera>();
  go.transform().setPosition({0, 0, -10});
  const Ray ray = cam.screenPointToRay({540, 960, 0}, 1080, 1920);
  EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5);
  const glm::vec3 right = cam.worldToScreenPoint({1, 0, 0}, 1080, 1920);
  EXPECT_GT(right.x, 540.0f);  // +x is to the right on screen for a camera looking along +z
  EXPECT_NEAR(right.z, 10.0f, 1e-4);
  EXPECT_EQ(Camera::main(), &cam);
}
