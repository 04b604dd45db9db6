
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "physics_scene.h"

using namespace ember;
using test::PhysicsScene;

TEST(PhysicsBody, SphereDroppedOnBoxComesToRestOnIt) {
  PhysicsScene s;
  s.box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody& ball = s.ball("Ball", {0.3f, 4, -0.2f}, 0.5f);
  s.run(300);
  const glm::vec3 p = ball.transform().position();
  // The ground is 1 thick and centred at y = -0.5, so its top is at 0 and a ball of radius 0.5
  // rests with its centre at 0.5.
  EXPECT_NEAR(p.y, 0.5f, 0.02f);
  EXPECT_NEAR(p.x, 0.3f, 0.01f);
  EXPECT_NEAR(p.z, -0.2f, 0.01f);
  EXPECT_TRUE(ball.isSleeping());
  EXPECT_LT(glm::length(ball.velocity()), 1e-3f);
}

// Nothing below: once the ball has fallen out of every scene it stops and sleeps where it is,
// and a push wakes it again.
TEST(PhysicsBody, ABodyFallingBelowEveryFloorStopsAndSleeps) {
  PhysicsScene s;
  Rigidbody& ball = s.ball("Ball", {0, 0, 0}, 0.25f);
  s.run(300);  // 4.5 s of free fall would reach y = -100
  ASSERT_TRUE(ball.isSleeping());
  const glm::vec3 lost = ball.transform().position();
  EXPECT_LT(lost.y, PhysicsWorld::kLostBelowY);
  EXPECT_GT(lost.y, PhysicsWorld::kLostBelowY - 1.0f);
  s.run(60);
  EXPECT_EQ(ball.transform().position(), lost);
  ball.setVelocity({1, 0, 0});
  s.run(10);
  EXPECT_GT(ball.transform().position().x, lost.x);
}

TEST(PhysicsBody, KinematicBodyDoesNotFallAndPushesDynamicOne) {
  PhysicsScene s;
  s.box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  BoxCollider& pusher = s.box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
  Rigidbody& kinematic = pusher.gameObject().addComponent<Rigidbody>();
  kinematic.isKinematic = true;
  // Gravity is left on deliberately: being kinematic must win over it, which the check on the
  // pusher's height proves.
  kinematic.useGravity = true;
  BoxCollider& crate = s.box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Rigidbody& dynamic = crate.gameObject().addComponent<Rigidbody>();
  s.run(200);  // settle; the crate falls asleep
  ASSERT_TRUE(dynamic.isSleeping());
  for (int i = 0; i < 120; ++i) {
    pusher.transform().translate({0.025f, 0, 0});  // 1.5 units per second
    s.engine.tick();
  }
  EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-6f);
  // 120 moves of 0.025 take the pusher from x = -2 to 1. Its front face starts 1 unit short of the
  // sleeping crate, so the contact comes after about 40 ticks and has to wake the crate.
  EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
  // The crate was shoved ahead of the pusher, never through it.
  EXPECT_GT(crate.transform().position().x, pusher.transform().position().x + 0.9f);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST(PhysicsBody, MakingKinematicFreezesAndDynamicAgainStartsAtRest) {
  PhysicsScene s;
  Rigidbody& ball = s.ball("Ball", {0, 10, 0}, 0.25f);
  ball.setAngularVelocity({0, 3, 0});
  s.run(30);
  ASSERT_LT(ball.velocity().y, -4.0f);
  ball.isKinematic = true;
  // The body only turns kinematic when physics next runs, so the pose is read after this tick;
  // read earlier, it could still change.
  s.engine.tick();
  const glm::vec3 frozen = ball.transform().position();
  const glm::quat frozenRotation = ball.transform().rotation();
  s.run(60);
  EXPECT_EQ(ball.transform().position(), frozen);
  EXPECT_EQ(ball.transform().rotation(), frozenRotation);

  ball.isKinematic = false;
  // A direct call gives exactly one physics step, so the expected speed is a single gravity
  // increment.
  s.physics.fixedStep(Engine::kPhysicsStep);
  // One step of gravity from rest; none of the fall before the freeze is kept.
  EXPECT_NEAR(ball.velocity().y, PhysicsWorld::kGravity * Engine::kPhysicsStep, 1e-4f);
  EXPECT_NEAR(glm::length(ball.angularVelocity()), 0.0f, 1e-6f);

  // A velocity set while kinematic is kept when the body is let go.
  ball.isKinematic = true;
  // This step lets the body become kinematic before the velocity is set, so the velocity belongs
  // to the kinematic state and not to the earlier fall.
  s.physics.fixedStep(Engine::kPhysicsStep);
  ball.setVelocity({2, 0, 0});
  ball.isKinematic = false;
  s.physics.fixedStep(Engine::kPhysicsStep);
  EXPECT_NEAR(ball.velocity().x, 2.0f, 1e-5f);
}

TEST(PhysicsBody, DeactivatedObjectLeavesTheWorldAndReturnsAtItsTransform) {
  PhysicsScene s;
  Rigidbody& ball = s.ball("Ball", {0, 5, 0}, 0.5f);
  s.run(20);
  GameObject& go = ball.gameObject();
  go.setActive(false);
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast(Ray{{0, 0, -10}, {0, 0, 1}}, 100, kAllLayers, hit));
  // The ball is the scene's only body, so deactivating it must leave the count at zero.
  EXPECT_EQ(s.physics.bodyCount(), 0u);
  const glm::vec3 before = go.transform().position();
  s.run(10);
  EXPECT_EQ(go.transform().position(), before);  // nothing moves it while inactive

  go.transform().setPosition({3, 1, 0});
  go.setActive(true);
  // No step has run since the reactivation, so the query itself must see the body at its new
  // place. The sphere's near surface is at z = -0.5, 9.5 from the ray's start.
  ASSERT_TRUE(Physics::raycast(Ray{{3, 1, -10}, {0, 0, 1}}, 100, kAllLayers, hit));
  EXPECT_EQ(hit.rigidbody, &ball);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_EQ(ball.velocity(), glm::vec3(0.0f));  // back at rest, not with its old fall
  s.physics.fixedStep(Engine::kPhysicsStep);
  EXPECT_NEAR(ball.velocity().y, PhysicsWorld::kGravity * Engine::kPhysicsStep, 1e-4f);
}

TEST(PhysicsBody, ScaleDisabledCollidersAndNoGravity) {
  PhysicsScene s;
  s.box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  // A unit sphere scaled by 2 rests with its centre 1 unit up.
  Rigidbody& big = s.ball("Big", {-3, 3, 0}, 0.5f);
  big.transform().setLocalScale({2, 2, 2});
  // With its only collider off a body still falls, through everything.
  Rigidbody& ghost = s.ball("Ghost", {3, 3, 0}, 0.5f);
  ghost.getComponent<SphereCollider>()->setEnabled(false);
  Rigidbody& floating = s.ball("Floating", {0, 3, 0}, 0.5f);
  floating.useGravity = false;
  s.run(150);
  EXPECT_NEAR(big.transform().position().y, 1.0f, 0.02f);
  // The ground spans x from -5 to 5, so the ghost at x = 3 falls through it and not past its edge.
  EXPECT_LT(ghost.transform().position().y, -5.0f);
  EXPECT_EQ(floating.transform().position().y, 3.0f);
}

TEST(PhysicsBody, MisuseIsLoggedNotFatal) {
  ScopedCapture errors(LogChannel::Error);
  // A bare Engine is used because PhysicsScene would install the physics world, and the first two
  // errors depend on there being none.
  Engine engine({.fixedDeltaTime = true});
  auto& go = engine.world().createObject("Loose");
  go.addComponent<SphereCollider>();
  EXPECT_EQ(errors.lines().size(), 1u);
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast(Ray{}, 10, kAllLayers, hit));
  EXPECT_EQ(errors.lines().size(), 2u);

  PhysicsWorld::install(engine);
  auto& body = engine.world().createObject("Weightless").addComponent<Rigidbody>();
  body.mass = 0;
  // Two ticks but only one new error: the bad mass is reported once, not on every step.
  engine.tick();
  engine.tick();
  ASSERT_EQ(errors.lines().size(), 3u);
  EXPECT_NE(errors.lines().back().find("mass 0"), std::string::npos);
  EXPECT_LT(body.transform().position().y, 0.0f);  // treated as mass 1: it falls
}

TEST(PhysicsBody, BodyCarryingChildCollidersFallsTumblesAndSleeps) {
  PhysicsScene s;
  s.box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& root = s.object("Dumbbell", {0, 3, 0});
  // The 30 degree tilt puts one end 0.6 lower than the other (2.7 against 3.3), so it lands first
  // and the body has to tip over to settle.
  root.transform().setEulerAngles({0, 0, 30});
  Rigidbody& body = root.addComponent<Rigidbody>();
  for (float side : {-1.0f, 1.0f}) {
    GameObject& end = s.engine.world().createObject("End", &root.transform());
    end.transform().setLocalPosition({side * 0.6f, 0, 0});
    end.addComponent<SphereCollider>().radius = 0.3f;
  }
  s.run(400);
  EXPECT_TRUE(body.isSleeping());  // a body rebuilt on every step would never fall asleep
  // Lying flat, the root is level with both sphere centres, one radius (0.3) above the ground.
  EXPECT_NEAR(root.transform().position().y, 0.3f, 0.02f);
  EXPECT_NEAR(root.transform().up().y, 1.0f, 1e-3f);  // both ends down on the ground
}

// A fast small piece sweeps ahead of itself, and Bullet keeps the contact it foresaw until the
// next step. The floor it foresaw may go first, in a scene's teardown or a frame's sweep: the
// piece's own removal then must not read the floor (the sanitizer build tells).
TEST(PhysicsBody, AFloorRemovedAfterAForeseenContactIsNotReadWhenTheBodyGoes) {
  for (const bool floorFirst : {true, false}) {
    PhysicsScene s;
    BoxCollider& floor = s.box("Floor", {0, 0, 0}, {4, 0.1f, 4});
    Rigidbody& ball = s.ball("Ball", {0, 0.45f, 0}, 0.05f);
    ball.setVelocity({0, -20, 0});
    s.run(2);  // one physics step: the sweep foresees the floor
    GameObject& first = floorFirst ? floor.gameObject() : ball.gameObject();
    GameObject& second = floorFirst ? ball.gameObject() : floor.gameObject();
    s.engine.world().destroyImmediate(first);
    s.engine.world().destroyImmediate(second);
    s.run(2);
    EXPECT_EQ(s.physics.bodyCount(), 0u);
  }
}
