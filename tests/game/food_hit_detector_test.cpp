// HitDetector: a camera ray through a screen point against every layer but the ignored ones.
#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/input/hit_detector.h"

namespace ember::game {
namespace {

// A camera at the origin looking along +z; unit boxes in front of it at the screen centre and
// a body to the side.
struct RayTable {
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  PhysicsWorld& physics = PhysicsWorld::install(engine);
  Camera* camera = nullptr;
  GameObject* nearBox = nullptr;
  GameObject* farBox = nullptr;
  GameObject* body = nullptr;
  GameObject* bodyPart = nullptr;
  const glm::vec3 centre{540, 960, 0};

  RayTable() {
    World& w = engine.world();
    w.beginBuild();
    camera = &w.createObject("Camera").addComponent<Camera>();
    nearBox = &box("Near", {0, 0, 5}, 3);
    farBox = &box("Far", {0, 0, 10}, 4);
    box("Beyond", {0, 0, 1001}, 5);  // past the ray's 1000 units
    body = &w.createObject("Body");
    body->transform().setPosition({3, 0, 10});
    body->addComponent<Rigidbody>().isKinematic = true;
    bodyPart = &w.createObject("Part", &body->transform());
    bodyPart->addComponent<BoxCollider>();
    w.endBuild();
    engine.tick();
  }
  GameObject& box(const char* name, const glm::vec3& at, int layer) {
    GameObject& o = engine.world().createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>();
    return o;
  }
  glm::vec3 screenOf(const GameObject& o) const { return camera->worldToScreenPoint(o.transform().position()); }
};

TEST(HitDetector, HitsTheNearestObjectOutsideTheIgnoredLayers) {
  RayTable t;
  HitDetector all(LayerMask{});
  EXPECT_TRUE(all.CastRay(*t.camera, t.centre));
  EXPECT_EQ(all.hitTransform.get(), t.nearBox);

  HitDetector skipNear(layerBit(3));
  EXPECT_TRUE(skipNear.CastRay(*t.camera, t.centre));
  EXPECT_EQ(skipNear.hitTransform.get(), t.farBox);

  HitDetector skipBoth(layerBit(3) | layerBit(4));
  EXPECT_FALSE(skipBoth.CastRay(*t.camera, t.centre));
}

TEST(HitDetector, NamesTheRigidBodysObjectForACollidersChild) {
  RayTable t;
  HitDetector detector(LayerMask{});
  ASSERT_TRUE(detector.CastRay(*t.camera, t.screenOf(*t.bodyPart)));
  EXPECT_EQ(detector.hitTransform.get(), t.body);
}

TEST(HitDetector, AMissKeepsThePreviousHit) {
  RayTable t;
  HitDetector detector(LayerMask{});
  ASSERT_TRUE(detector.CastRay(*t.camera, t.centre));
  EXPECT_FALSE(detector.CastRay(*t.camera, {10, 10, 0}));
  EXPECT_EQ(detector.hitTransform.get(), t.nearBox);
}

}  // namespace
}  // namespace ember::game
