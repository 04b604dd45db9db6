/*
 * Fires rays and sphere overlaps at colliders in known places and checks which ones answer, in
 * what order and at what distance. No test here ticks the engine, so every result comes from the
 * state the query finds when it is called. Expected distances follow from the layout: a ray starts
 * at a known point, and a box or sphere is met half its size or one radius before its centre. The
 * camera test adds the step from a screen pixel to a world ray.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "physics_scene.h"

using namespace ember;
using test::PhysicsScene;

namespace {
// Starts at z = -10 with a unit direction, so a surface at depth z is hit at distance z + 10.
const Ray kAlongZ{{0, 0, -10}, {0, 0, 1}};
}

TEST(PhysicsQuery, RaycastHonoursLayerMaskAndMaxDistance) {
  PhysicsScene s;
  s.box("Near", {0, 0, 0}, {1, 1, 1}, 8);   // front face at z = -0.5, 9.5 from the origin
  s.box("Far", {0, 0, 5}, {1, 1, 1}, 9);    // front face at z = 4.5, 14.5 from the origin
  // The limits sit 0.1 to either side of a face: 9.4 stops short of Near at 9.5 while 9.6 reaches
  // it. Masking out layer 8 must let the ray pass through Near and report Far, and an infinite
  // range is valid.
  struct Case {
    LayerMask mask;
    float maxDistance;
    const char* expected;  // null: no hit
  } cases[] = {
      {kAllLayers, 100, "Near"},
      {layerBit(9), 100, "Far"},
      {layerBit(8) | layerBit(9), 100, "Near"},
      {~layerBit(8), 100, "Far"},
      {layerBit(3), 100, nullptr},
      {kAllLayers, 9.4f, nullptr},
      {kAllLayers, 9.6f, "Near"},
      {layerBit(9), 14.4f, nullptr},
      {layerBit(9), INFINITY, "Far"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " max " << c.maxDistance);
    RaycastHit hit;
    const bool found = Physics::raycast(kAlongZ, c.maxDistance, c.mask, hit);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.object->name(), c.expected);
    EXPECT_EQ(hit.collider, hit.object->getComponent<Collider>());
    // The first letter of the expected name picks the row's numbers: 'N' for Near, otherwise Far.
    EXPECT_NEAR(hit.distance, c.expected[0] == 'N' ? 9.5f : 14.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.expected[0] == 'N' ? -0.5f : 4.5f, 1e-3f);
    // The normal points out of the struck face, back towards the ray's start.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  }
}

// The objects are created farthest first, so results in creation order would fail. Their front
// surfaces are at z = 5.5, 2 and -0.5, giving distances of 15.5, 12 and 9.5.
TEST(PhysicsQuery, FirstHitIsTheNearerWhateverTheCreationOrder) {
  PhysicsScene s;
  s.sphere("Far", {0, 0, 6}, 0.5f);
  s.box("Middle", {0, 0, 3}, {2, 2, 2});
  s.sphere("Near", {0, 0, 0}, 0.5f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(kAlongZ, 100, kAllLayers, hit));
  EXPECT_EQ(hit.object->name(), "Near");
  const auto all = Physics::raycastAll(kAlongZ, 100, kAllLayers);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].object->name(), "Near");
  EXPECT_EQ(all[1].object->name(), "Middle");
  EXPECT_EQ(all[2].object->name(), "Far");
  EXPECT_NEAR(all[1].distance, 12.0f, 1e-3f);
  // The ray from the origin (0, 0, 3) inside the middle box does not hit that box.
  ASSERT_TRUE(Physics::raycast(Ray{{0, 0, 3}, {0, 0, 1}}, 100, kAllLayers, hit));
  EXPECT_EQ(hit.object->name(), "Far");
}

TEST(PhysicsQuery, HitNamesTheBodyThatCarriesAChildCollider) {
  PhysicsScene s;
  GameObject& root = s.object("Cart", {0, 0, 0});
  Rigidbody& body = root.addComponent<Rigidbody>();
  body.isKinematic = true;
  GameObject& wheel = s.engine.world().createObject("Wheel", &root.transform());
  wheel.transform().setLocalPosition({0, 0, 2});
  wheel.addComponent<SphereCollider>().radius = 0.5f;
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(kAlongZ, 100, kAllLayers, hit));
  EXPECT_EQ(hit.object, &wheel);
  EXPECT_EQ(hit.rigidbody, &body);
  // A hit reports two levels: object is the one holding the collider, while transform belongs to
  // the body that carries it. The wheel's front is at z = 1.5, hence 11.5.
  EXPECT_EQ(hit.transform, &root.transform());
  EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
  // Static colliders name themselves.
  BoxCollider& wall = s.box("Wall", {0, 0, -5}, {4, 4, 0.2f});
  // The wall's face at z = -5.1 lies in front of the wheel, so it is now the nearest hit.
  ASSERT_TRUE(Physics::raycast(kAlongZ, 100, kAllLayers, hit));
  EXPECT_EQ(hit.collider, &wall);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform, &wall.transform());
}

// Changes one property at a time and queries straight after it, so a change that only reached the
// physics world on the next step would fail here.
TEST(PhysicsQuery, ChangesAreSeenByTheNextQueryWithoutAStep) {
  PhysicsScene s;
  BoxCollider& box = s.box("Box", {0, 0, 0}, {1, 1, 1}, 8);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(kAlongZ, 100, layerBit(8), hit));
  box.gameObject().setLayer(9);
  EXPECT_FALSE(Physics::raycast(kAlongZ, 100, layerBit(8), hit));
  EXPECT_TRUE(Physics::raycast(kAlongZ, 100, layerBit(9), hit));
  box.setEnabled(false);
  EXPECT_FALSE(Physics::raycast(kAlongZ, 100, kAllLayers, hit));
  box.setEnabled(true);
  box.transform().setPosition({5, 0, 0});  // moved out of the ray
  EXPECT_FALSE(Physics::raycast(kAlongZ, 100, kAllLayers, hit));
  box.transform().setPosition({0, 0, 2});
  // With a depth of 3 around z = 2, the front face moves to 2 - 1.5 = 0.5.
  box.size = {1, 1, 3};
  ASSERT_TRUE(Physics::raycast(kAlongZ, 100, kAllLayers, hit));
  EXPECT_NEAR(hit.point.z, 0.5f, 1e-3f);
  box.gameObject().setActive(false);
  EXPECT_FALSE(Physics::raycast(kAlongZ, 100, kAllLayers, hit));
  // Deactivating hides the object from queries but does not remove it from the world.
  EXPECT_EQ(s.engine.world().objectCount(), 1u);
  // A static carried by its parent moves with it.
  GameObject& holder = s.engine.world().createObject("Holder");
  BoxCollider& held = s.box("Held", {0, 0, 0}, {1, 1, 1}, 8);
  held.transform().setParent(&holder.transform());
  ASSERT_TRUE(Physics::raycast(kAlongZ, 100, kAllLayers, hit));
  // Only the parent moves; the collider's local position is unchanged, so its world position has
  // to be compared or recomputed.
  holder.transform().setPosition({5, 0, 0});
  EXPECT_FALSE(Physics::raycast(kAlongZ, 100, kAllLayers, hit));
  holder.transform().setLocalPosition({0, 0, 0});
  EXPECT_TRUE(Physics::raycast(kAlongZ, 100, kAllLayers, hit));
}

TEST(PhysicsQuery, ScreenPointRaysHitTheObjectsAtTheFourCorners) {
  PhysicsScene s;
  const float width = 1080, height = 1920, fov = 50.0f;
  GameObject& camObject = s.object("Camera", {1, 6, -8});
  camObject.transform().setEulerAngles({25, 10, 0});  // looking down and a little right
  Camera& cam = camObject.addComponent<Camera>();
  cam.fieldOfView = fov;
  // Place a small sphere 10 units in front of the camera at 90 % towards each corner,
  // worked out from the field of view alone.
  const float tanHalf = std::tan(glm::radians(fov) * 0.5f);
  const float aspect = width / height;
  struct Corner {
    const char* name;
    float sx, sy;  // -1 left/bottom, +1 right/top
  } corners[] = {{"BottomLeft", -1, -1}, {"BottomRight", 1, -1}, {"TopLeft", -1, 1}, {"TopRight", 1, 1}};
  for (const Corner& c : corners) {
    // At depth 10 half the view is 10 * tan(25°), about 4.66 high, and 4.66 * 0.5625, about 2.62
    // wide. Nine tenths of that puts the spheres about 2.36 to the side and 4.20 up or down.
    const glm::vec3 local{0.9f * c.sx * tanHalf * aspect * 10, 0.9f * c.sy * tanHalf * 10, 10};
    s.sphere(c.name, camObject.transform().transformPoint(local), 0.3f);
  }
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.name);
    // The same 90 % in pixels: 0.5 + 0.45 gives 0.95 and 0.5 - 0.45 gives 0.05, so TopRight is
    // (1026, 1824) and BottomLeft is (54, 96). Pixel y therefore grows upwards from the bottom of
    // the screen.
    const glm::vec3 pixel{(0.5f + 0.45f * c.sx) * width, (0.5f + 0.45f * c.sy) * height, 0};
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(cam.screenPointToRay(pixel, width, height), 1000, kAllLayers, hit));
    EXPECT_EQ(hit.object->name(), c.name);
  }
  // The centre of the screen sees none of them.
  RaycastHit hit;
  // The spheres are nearly 5 units off the view axis with a radius of 0.3, so the central ray
  // misses them all.
  EXPECT_FALSE(Physics::raycast(cam.screenPointToRay({width / 2, height / 2, 0}, width, height), 1000, kAllLayers, hit));
}

TEST(PhysicsQuery, OverlapSphereFindsExactlyTheCollidersInRange) {
  PhysicsScene s;
  const glm::vec3 center{1, 2, 3};
  // Spheres of radius 0.25 along +x: surfaces at distance d - 0.25 from the centre; query r = 1.
  s.sphere("Inside", center + glm::vec3(0.5f, 0, 0), 0.25f);
  // The nearest point is 1.2 - 0.25 = 0.95 away, just within reach; JustOut below is at 1.05.
  s.sphere("Grazing", center + glm::vec3(0, 1.2f, 0), 0.25f);
  s.sphere("JustOut", center + glm::vec3(0, 0, -1.3f), 0.25f);
  s.box("Overlapping", center + glm::vec3(-1.6f, 0, 0), {1.4f, 1, 1});  // near face at 0.9
  s.box("Beside", center + glm::vec3(-1.6f, 2, 0), {1.4f, 1, 1});
  s.sphere("OtherLayer", center, 0.25f, 9);
  s.sphere("Disabled", center + glm::vec3(0, -0.5f, 0), 0.25f).setEnabled(false);
  s.ball("Body", center + glm::vec3(0, -0.8f, 0), 0.25f);
  s.engine.world().createObject("Big").addComponent<SphereCollider>().radius = 50;  // the centre is inside it
  std::vector<std::string> names;
  for (Collider* c : Physics::overlapSphere(center, 1.0f, ~layerBit(9))) names.push_back(c->gameObject().name());
  // Sorted so that the check does not depend on the order in which the overlap returns its
  // colliders.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Big", "Body", "Grazing", "Inside", "Overlapping"}));
  // The query sphere lies wholly inside OtherLayer and touches no surface, so containment counts
  // as overlap in this direction too.
  EXPECT_EQ(Physics::overlapSphere(center, 0.1f, layerBit(9)).size(), 1u);
}
