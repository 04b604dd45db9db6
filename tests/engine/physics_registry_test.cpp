/*
 * Loads physics components from scene JSON and checks that authored fields reach the live objects,
 * or are refused with a fault. The fixture wraps a test's object list in a minimal scene, writes
 * it to a temporary asset folder and runs it through SceneLoader. One test then raycasts into the
 * loaded scene to show that the values shape the collision world and are not merely stored.
 */
#include <gtest/gtest.h>

#include "data_fixture.h"
#include "engine/loop/engine.h"
#include "engine/physics/physics.h"

using namespace ember;

namespace {

// The members depend on declaration order: physics is installed into engine, assets reads the root
// of files, and loader uses assets. Physics is also in place before a scene adds its first
// collider.
class PhysicsSceneFileTest : public testing::Test {
 protected:
  // Takes the bare contents of the objects array, without brackets. It rewrites the same file on
  // each call and returns the loader's verdict; the reasons for a failure are left in faults.
  bool load(const std::string& objects, Faults& faults) {
    files.write("scenes/s.json", R"({"scene": "s", "buildIndex": 1, "objects": [)" + objects + "]}");
    return loader.loadFile(engine.world(), "scenes/s.json", faults);
  }
  datatest::TempAssets files;
  Engine engine{{.fixedDeltaTime = true}};
  PhysicsWorld& physics = PhysicsWorld::install(engine);
  Assets assets{files.root()};
  SceneLoader loader{assets};
};

}  // namespace

TEST_F(PhysicsSceneFileTest, AuthoredBodiesAndCollidersTakeTheirFields) {
  Faults faults;
  ASSERT_TRUE(load(R"(
    {"name": "Grill", "layer": 8, "transform": {"position": [0, -0.5, 0]},
     "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 4], "isTrigger": false}}]},
    {"name": "Coal", "transform": {"position": [0, 3, 0]},
     "components": [{"type": "Rigidbody", "fields": {"mass": 0.2, "isKinematic": true, "useGravity": false,
                                                     "drag": 0.1, "angularDrag": 0.5}},
                    {"type": "SphereCollider", "fields": {"radius": 0.25, "center": [0, 0.5, 0]}}]},
    {"name": "Stick", "transform": {"position": [2, 3, 0]},
     "components": [{"type": "CapsuleCollider", "enabled": false,
                     "fields": {"radius": 0.1, "height": 1.5, "direction": 0}}]})",
                   faults))
      << (faults.empty() ? "" : faults.lines().front());
  auto* coal = engine.world().find("/Coal")->getComponent<Rigidbody>();
  EXPECT_EQ(coal->mass, 0.2f);
  EXPECT_TRUE(coal->isKinematic);
  EXPECT_FALSE(coal->useGravity);
  EXPECT_EQ(coal->drag, 0.1f);
  EXPECT_EQ(coal->angularDrag, 0.5f);
  auto* stick = engine.world().find("/Stick")->getComponent<CapsuleCollider>();
  EXPECT_EQ(stick->direction, 0);
  EXPECT_EQ(stick->height, 1.5f);
  EXPECT_FALSE(stick->enabled());

  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(Ray{{0, 10, 0}, {0, -1, 0}}, 20, kAllLayers, hit));
  EXPECT_EQ(hit.rigidbody, coal);
  EXPECT_NEAR(hit.point.y, 3.75f, 1e-3f);  // centre lifted by 0.5, radius 0.25
  // Limiting the mask to layer 8 skips the coal above, so the ray goes on to the grill.
  ASSERT_TRUE(Physics::raycast(Ray{{0, 10, 0}, {0, -1, 0}}, 20, layerBit(8), hit));
  EXPECT_EQ(hit.object->name(), "Grill");
  // x = 2 is right on the grill's edge, so its layer is masked out and only the stick could
  // answer.
  EXPECT_FALSE(Physics::raycast(Ray{{2, 10, 0}, {0, -1, 0}}, 20, ~layerBit(8), hit));  // the stick is off
}

TEST_F(PhysicsSceneFileTest, ImpossibleValuesAreLoadFaults) {
  Faults faults;
  EXPECT_FALSE(load(R"(
    {"name": "A", "components": [{"type": "Rigidbody", "fields": {"mass": 0}},
                                 {"type": "SphereCollider", "fields": {"radius": -1}},
                                 {"type": "CapsuleCollider", "fields": {"direction": 3}},
                                 {"type": "BoxCollider", "fields": {"size": [1, -1, 1]}}]})",
                    faults));
  // All four faults must be collected in one load, in the order the components are written, since
  // line i is matched with field i.
  ASSERT_EQ(faults.size(), 4u);
  const char* fields[] = {"mass", "radius", "direction", "size"};
  for (size_t i = 0; i < 4; ++i) EXPECT_NE(faults.lines()[i].find(fields[i]), std::string::npos) << faults.lines()[i];
}
