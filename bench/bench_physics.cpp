// Our physics step (sync with the scene, Bullet step, write-back) against a bare Bullet world
// holding the same bodies and statics with the same settings, taking the same steps. Each run
// pours N coals (the three kinds the coal prefabs author, in turn) in layers over the grill's
// bed and walls, and steps kSteps times: falling, piling, coming to rest and falling asleep.
// The bare world is made with plain Bullet calls that repeat what PhysicsWorld sets for each
// body and static; "same_result" is 1 when both end with every coal at the same place, so the
// same simulation was timed. The two run one after the other, after an untimed warm-up of
// each, a few times over; "ratio" is the quickest of ours over the quickest bare, and "ours_ms_per_step" at 2N over that at N shows how the
// step grows with the pile (a deeper pile is one island that takes longer to fall asleep).
#include <algorithm>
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

constexpr int kSteps = 400;
constexpr int kWarmUpSteps = 50;

// The grill prefab's bed and walls, and the coal prefabs' pieces.
struct StaticBox {
  glm::vec3 position, size;
};
constexpr StaticBox kGrill[] = {{{0, 0.63f, 0}, {1.24f, 0.06f, 0.74f}},
                                {{0, 0.82f, -0.36f}, {1.24f, 0.36f, 0.03f}},
                                {{0, 0.82f, 0.36f}, {1.24f, 0.36f, 0.03f}},
                                {{-0.61f, 0.82f, 0}, {0.03f, 0.36f, 0.74f}},
                                {{0.61f, 0.82f, 0}, {0.03f, 0.36f, 0.74f}}};
constexpr float kCoalMass = 0.05f, kCoalDrag = 0.05f, kCoalAngularDrag = 0.2f;
constexpr float kCoalRadius = 0.03f;
constexpr glm::vec3 kChunk{0.075f, 0.05f, 0.06f}, kFlat{0.09f, 0.036f, 0.05f};
enum class Kind { chunk, round, flat };
Kind kindOf(int i) { return static_cast<Kind>(i % 3); }

// Layers of 14 x 8 coals over the bed, a little apart, as a pour leaves them in the air.
glm::vec3 dropPoint(int i) {
  const int layer = i / 112, row = (i % 112) / 14, column = i % 14;
  return {0.08f * static_cast<float>(column) - 0.52f, 0.76f + 0.08f * static_cast<float>(layer),
          0.08f * static_cast<float>(row) - 0.28f};
}

struct Ours {
  Engine engine{{.fixedDeltaTime = true}};
  PhysicsWorld& physics = PhysicsWorld::install(engine);
  explicit Ours(int n) {
    GameObject& grill = engine.world().createObject("Grill");
    for (const StaticBox& box : kGrill) {
      GameObject& part = engine.world().createObject("Part", &grill.transform());
      part.transform().setLocalPosition(box.position);
      part.addComponent<BoxCollider>().size = box.size;
    }
    GameObject& pool = engine.world().createObject("Coals");
    for (int i = 0; i < n; ++i) {
      GameObject& go = engine.world().createObject("Coal", &pool.transform());
      go.transform().setPosition(dropPoint(i));
      auto& body = go.addComponent<Rigidbody>();
      body.mass = kCoalMass;
      body.drag = kCoalDrag;
      body.angularDrag = kCoalAngularDrag;
      switch (kindOf(i)) {
        case Kind::chunk: go.addComponent<BoxCollider>().size = kChunk; break;
        case Kind::round: go.addComponent<SphereCollider>().radius = kCoalRadius; break;
        case Kind::flat: go.addComponent<BoxCollider>().size = kFlat; break;
      }
      bodies.push_back(&body);
    }
  }
  void step() { physics.fixedStep(Engine::kPhysicsStep); }
  std::vector<glm::vec3> places() const {
    std::vector<glm::vec3> out;
    for (const Rigidbody* body : bodies) out.push_back(body->transform().position());
    return out;
  }
  std::vector<Rigidbody*> bodies;
};

// PhysicsWorld's pair filter: static and kinematic objects need no contacts between themselves.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
    return !oa->isStaticOrKinematicObject() || !ob->isStaticOrKinematicObject();
  }
};

std::unique_ptr<btBoxShape> boxShape(const glm::vec3& size) {
  const glm::vec3 half = size * 0.5f;
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  box->setMargin(std::min(box->getMargin(), 0.2f * std::min({half.x, half.y, half.z})));
  return box;
}

struct Bare {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  explicit Bare(int n) {
    world.setGravity(btVector3(0, PhysicsWorld::kGravity, 0));
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    for (const StaticBox& box : kGrill) {
      shapes.push_back(boxShape(box.size));
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shapes.back().get());
      object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(box.position.x, box.position.y, box.position.z)));
      world.addCollisionObject(object.get(), 1, -1);
      object->setActivationState(ISLAND_SLEEPING);
      statics.push_back(std::move(object));
    }
    for (int i = 0; i < n; ++i) {
      switch (kindOf(i)) {
        case Kind::chunk: shapes.push_back(boxShape(kChunk)); break;
        case Kind::round: shapes.push_back(std::make_unique<btSphereShape>(kCoalRadius)); break;
        case Kind::flat: shapes.push_back(boxShape(kFlat)); break;
      }
      btCollisionShape* shape = shapes.back().get();
      btVector3 inertia;
      shape->calculateLocalInertia(kCoalMass, inertia);
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(kCoalMass, nullptr, shape, inertia));
      const glm::vec3 p = dropPoint(i);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      body->setInterpolationWorldTransform(body->getWorldTransform());
      body->setDamping(kCoalDrag, kCoalAngularDrag);
      btVector3 lo, hi;
      shape->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 half = (hi - lo) * 0.5f;
      const float smallest = std::min({half.x(), half.y(), half.z()});
      body->setCcdMotionThreshold(smallest);
      body->setCcdSweptSphereRadius(0.8f * smallest);
      body->setRollingFriction(0.1f * smallest);
      body->setSpinningFriction(0.1f * smallest);
      body->setSleepingThresholds(PhysicsWorld::kSleepBelowSpeed,
                                  std::max(1.0f, PhysicsWorld::kSleepBelowSurfaceSpeed / half.length()));
      world.addRigidBody(body.get(), 1, -1);
      bodies.push_back(std::move(body));
    }
  }
  ~Bare() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
    for (auto& object : statics) world.removeCollisionObject(object.get());
  }
  void step() { world.stepSimulation(Engine::kPhysicsStep, 0, Engine::kPhysicsStep); }
  std::vector<glm::vec3> places() const {
    std::vector<glm::vec3> out;
    for (const auto& body : bodies) {
      const btVector3& p = body->getWorldTransform().getOrigin();
      out.emplace_back(p.x(), p.y(), p.z());
    }
    return out;
  }
};

template <class World>
double secondsFor(int n, std::vector<glm::vec3>& places, int steps = kSteps) {
  World w(n);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < steps; ++i) w.step();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  places = w.places();
  return seconds;
}

void BM_PhysicsStepVsBareBullet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double ours = 1e30, bare = 1e30;  // the quickest of the iterations: the least disturbed
  std::vector<glm::vec3> oursPlaces, barePlaces;
  // Untimed first steps of both, so that neither pays for the first use of code and memory.
  secondsFor<Ours>(n, oursPlaces, kWarmUpSteps);
  secondsFor<Bare>(n, barePlaces, kWarmUpSteps);
  for (auto _ : state) {
    const double oursSeconds = secondsFor<Ours>(n, oursPlaces);
    ours = std::min(ours, oursSeconds);
    bare = std::min(bare, secondsFor<Bare>(n, barePlaces));
    state.SetIterationTime(oursSeconds);
  }
  state.counters["ours_ms_per_step"] = 1e3 * ours / kSteps;
  state.counters["bare_ms_per_step"] = 1e3 * bare / kSteps;
  state.counters["ratio"] = ours / bare;
  state.counters["same_result"] = oursPlaces == barePlaces ? 1 : 0;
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

BENCHMARK(BM_PhysicsStepVsBareBullet)
    ->Arg(40)->Arg(80)->Arg(100)->Arg(200)->Arg(400)
    ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStepVsBareBullet)->Arg(500)->Arg(800)->Arg(1000)
    ->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaycastThroughPile)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
