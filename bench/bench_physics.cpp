// Our physics step (sync with the scene, Bullet step, write-back) against a bare Bullet world
// holding the same bodies and taking the same steps. Each run pours N coal-like pieces (small
// boxes) onto a tray and steps 600 times, falling, piling and falling asleep; the "ratio"
// counter is our time over the bare time for the same steps.
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/loop/engine.h"
#include "engine/physics/physics.h"

using namespace ember;

namespace {

constexpr int kSteps = 600;
constexpr float kPiece = 0.08f;

// Layers of 12 x 12 pieces, a little apart, as a pour leaves them in the air.
glm::vec3 dropPoint(int i) {
  const int layer = i / 144, row = (i % 144) / 12, column = i % 12;
  return {0.15f * static_cast<float>(column) - 0.8f, 0.5f + 0.15f * static_cast<float>(layer),
          0.15f * static_cast<float>(row) - 0.8f};
}

struct Ours {
  Engine engine{{.fixedDeltaTime = true}};
  PhysicsWorld& physics = PhysicsWorld::install(engine);
  explicit Ours(int n) {
    auto& floor = engine.world().createObject("Floor").addComponent<BoxCollider>();
    floor.size = {5, 0.1f, 5};
    floor.transform().setPosition({0, -0.05f, 0});
    GameObject& pool = engine.world().createObject("Pool");
    for (int i = 0; i < n; ++i) {
      GameObject& go = engine.world().createObject("Coal", &pool.transform());
      go.transform().setPosition(dropPoint(i));
      go.addComponent<BoxCollider>().size = glm::vec3(kPiece);
      bodies.push_back(&go.addComponent<Rigidbody>());
      bodies.back()->mass = 0.05f;
    }
  }
  void step() { physics.fixedStep(Engine::kPhysicsStep); }
  float height() {
    float sum = 0;
    for (Rigidbody* body : bodies) sum += body->transform().position().y;
    return sum;
  }
  std::vector<Rigidbody*> bodies;
};

struct Bare {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape floorShape{btVector3(2.5f, 0.05f, 2.5f)};
  btCollisionObject floor;
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  explicit Bare(int n) {
    world.setGravity(btVector3(0, PhysicsWorld::kGravity, 0));
    world.setForceUpdateAllAabbs(false);
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.05f, 0)));
    world.addCollisionObject(&floor);
    for (int i = 0; i < n; ++i) {
      auto shape = std::make_unique<btBoxShape>(btVector3(kPiece / 2, kPiece / 2, kPiece / 2));
      shape->setMargin(0.2f * kPiece / 2);
      btVector3 inertia;
      shape->calculateLocalInertia(0.05f, inertia);
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.05f, nullptr, shape.get(), inertia));
      const glm::vec3 p = dropPoint(i);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      body->setDamping(0.0f, 0.05f);
      body->setCcdMotionThreshold(kPiece / 2);
      body->setCcdSweptSphereRadius(0.8f * kPiece / 2);
      body->setRollingFriction(0.1f * kPiece / 2);
      body->setSpinningFriction(0.1f * kPiece / 2);
      world.addRigidBody(body.get());
      shapes.push_back(std::move(shape));
      bodies.push_back(std::move(body));
    }
  }
  ~Bare() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
    world.removeCollisionObject(&floor);
  }
  void step() { world.stepSimulation(Engine::kPhysicsStep, 0, Engine::kPhysicsStep); }
  float height() {
    float sum = 0;
    for (auto& body : bodies) sum += body->getWorldTransform().getOrigin().y();
    return sum;
  }
};

template <class World>
double secondsFor(int n, float& height) {
  World w(n);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) w.step();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  height = w.height();
  return seconds;
}

void BM_PhysicsStepVsBareBullet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double ours = 0, bare = 0;
  float oursHeight = 0, bareHeight = 0;
  for (auto _ : state) {
    ours += secondsFor<Ours>(n, oursHeight);
    bare += secondsFor<Bare>(n, bareHeight);
    state.SetIterationTime(ours);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["ours_ms_per_step"] = 1e3 * ours / runs / kSteps;
  state.counters["bare_ms_per_step"] = 1e3 * bare / runs / kSteps;
  state.counters["ratio"] = ours / bare;
  // 1 when both worlds ended with the pieces at the same heights: the same simulation was timed.
  state.counters["same_result"] = oursHeight == bareHeight ? 1 : 0;
}

// One ray down through the settled pile: our query (sync included) against Bullet's rayTest.
void BM_RaycastThroughPile(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Ours ours(n);
  Bare bare(n);
  for (int i = 0; i < kSteps; ++i) {
    ours.step();
    bare.step();
  }
  const Ray ray{{0.05f, 5, 0.05f}, {0, -1, 0}};
  double oursSeconds = 0, bareSeconds = 0;
  RaycastHit hit;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Physics::raycast(ray, 10, kAllLayers, hit));
    auto middle = std::chrono::steady_clock::now();
    btCollisionWorld::ClosestRayResultCallback closest(btVector3(0.05f, 5, 0.05f), btVector3(0.05f, -5, 0.05f));
    closest.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // as ours
    bare.world.rayTest(closest.m_rayFromWorld, closest.m_rayToWorld, closest);
    benchmark::DoNotOptimize(closest.hasHit());
    auto end = std::chrono::steady_clock::now();
    oursSeconds += std::chrono::duration<double>(middle - start).count();
    bareSeconds += std::chrono::duration<double>(end - middle).count();
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  state.counters["ratio"] = oursSeconds / bareSeconds;
}

}  // namespace

BENCHMARK(BM_PhysicsStepVsBareBullet)->Arg(100)->Arg(300)->Arg(1000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaycastThroughPile)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
