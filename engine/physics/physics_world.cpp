#include "engine/physics/physics_world.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/dynamics_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace ember {

using physics_detail::Pose;
using physics_detail::toBt;
using physics_detail::toGlm;
using physics_detail::worldPose;

namespace {

// Pairs need a live shape (group 0 marks a body without colliders) and one moving body;
// static and kinematic bodies never need contacts between themselves.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (a->m_collisionFilterGroup == 0 || b->m_collisionFilterGroup == 0) return false;
    auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
    return !oa->isStaticOrKinematicObject() || !ob->isStaticOrKinematicObject();
  }
};

// The collider a query reached: compounds report the child index, single shapes carry it.
Collider* colliderOf(const btCollisionObject* object, int childIndex) {
  const btCollisionShape* shape = object->getCollisionShape();
  if (shape->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    shape = compound->getChildShape(childIndex);
  }
  return static_cast<Collider*>(shape->getUserPointer());
}

bool inMask(const Collider& collider, LayerMask mask) { return (mask & layerBit(collider.gameObject().layer())) != 0; }

// The collider's shape centre in world space (or relative to its body when `pose` is relative).
btTransform shapeTransform(const Pose& pose, const glm::vec3& center) {
  return btTransform(toBt(pose.rotation), toBt(pose.position + pose.rotation * (center * pose.scale)));
}

Pose relativePose(const Pose& body, const Pose& part) {
  const glm::quat inv = glm::inverse(body.rotation);
  return {inv * (part.position - body.position), glm::normalize(inv * part.rotation), part.scale};
}

// A child collider's pose relative to its body is recomputed from world poses that move with
// the body, so it carries round-off; only a real move of the child counts.
bool sameRelativePose(const Pose& a, const Pose& b) {
  constexpr float kTolerance = 1e-5f;
  return glm::all(glm::lessThanEqual(glm::abs(a.position - b.position), glm::vec3(kTolerance))) &&
         std::abs(std::abs(glm::dot(a.rotation, b.rotation)) - 1.0f) <= kTolerance &&
         glm::all(glm::lessThanEqual(glm::abs(a.scale - b.scale), glm::vec3(kTolerance)));
}

Rigidbody* nearestLiveBody(const Collider& collider) {
  for (const Transform* t = &collider.transform(); t; t = t->parent())
    for (Rigidbody* body : t->gameObject().getComponents<Rigidbody>())
      if (body->isActiveAndEnabled()) return body;
  return nullptr;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<physics_detail::DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      pairFilter_(std::make_unique<PairFilter>()) {
  world_->setGravity(btVector3(0, kGravity, 0));
  // Sleeping and static objects keep their bounds until we move them ourselves.
  world_->setForceUpdateAllAabbs(false);
  world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
}

PhysicsWorld::~PhysicsWorld() {
  bodies_.forEach([this](Rigidbody& body) {
    removeFromWorld(body);
    for (Collider* c : body.colliders_) {
      c->physics_ = nullptr;
      c->body_ = nullptr;
      c->attached_ = false;
    }
    body.colliders_.clear();
    body.physics_ = nullptr;
  });
  statics_.forEach([this](Collider& c) {
    world_->removeCollisionObject(c.staticObject_.get());
    c.staticObject_.reset();
    c.attached_ = false;
    c.physics_ = nullptr;
  });
  pendingColliders_.forEach([](Collider& c) { c.physics_ = nullptr; });
}

PhysicsWorld& PhysicsWorld::install(Engine& engine) {
  if (auto* existing = engine.module<PhysicsWorld>()) return *existing;
  return engine.addModule(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::current() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->module<PhysicsWorld>() : nullptr;
}

// ---- membership ----------------------------------------------------------------------------

void PhysicsWorld::colliderLive(Collider& collider) { pendingColliders_.add(&collider); }

void PhysicsWorld::colliderGone(Collider& collider) {
  pendingColliders_.remove(&collider);
  detach(collider);
}

void PhysicsWorld::bodyLive(Rigidbody& body) {
  if (!body.body_) {
    body.shape_ = std::make_unique<btSphereShape>(0.1f);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, body.shape_.get());
    body.body_ = std::make_unique<btRigidBody>(info);
    body.body_->setUserPointer(&body);
  }
  bodies_.add(&body);
  body.adopt_ = true;
  body.rebuild_ = true;
}

void PhysicsWorld::bodyGone(Rigidbody& body) {
  removeFromWorld(body);
  bodies_.remove(&body);
  for (Collider* c : body.colliders_) {
    c->body_ = nullptr;
    c->attached_ = false;
    if (c->physics_) pendingColliders_.add(c);  // still live: it finds a new home
  }
  body.colliders_.clear();
  body.body_->setLinearVelocity(btVector3(0, 0, 0));
  body.body_->setAngularVelocity(btVector3(0, 0, 0));
  body.pendingVelocity_.reset();
  body.pendingAngularVelocity_.reset();
  body.rebuild_ = true;
}

void PhysicsWorld::wakeTouching(const btCollisionObject* object) {
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    if (m->getBody0() == object) m->getBody1()->activate();
    else if (m->getBody1() == object) m->getBody0()->activate();
  }
}

void PhysicsWorld::removeObject(btCollisionObject* object) {
  wakeTouching(object);
  world_->forgetPredictiveContacts(object);
  if (auto* body = btRigidBody::upcast(object)) world_->removeRigidBody(body);
  else world_->removeCollisionObject(object);
}

void PhysicsWorld::removeFromWorld(Rigidbody& body) {
  if (!body.inWorld_) return;
  removeObject(body.body_.get());
  body.inWorld_ = false;
}

void PhysicsWorld::detach(Collider& collider) {
  if (!collider.attached_) return;
  if (Rigidbody* body = collider.body_) {
    std::erase(body->colliders_, &collider);
    removeFromWorld(*body);  // Bullet must not see the shape list until it is rebuilt
    body->rebuild_ = true;
    collider.body_ = nullptr;
  } else {
    removeObject(collider.staticObject_.get());
    collider.staticObject_.reset();
    statics_.remove(&collider);
  }
  collider.attached_ = false;
}

void PhysicsWorld::attach(Collider& collider) {
  collider.attached_ = true;
  if (Rigidbody* body = nearestLiveBody(collider); body && body->physics_ == this) {
    collider.body_ = body;
    body->colliders_.push_back(&collider);
    removeFromWorld(*body);
    body->rebuild_ = true;
    return;
  }
  collider.staticObject_ = std::make_unique<btCollisionObject>();
  collider.staticObject_->setUserPointer(&collider);
  collider.appliedLayer_ = -1;  // not in Bullet yet: the sync adds it
  collider.appliedWorldVersion_ = 0;  // its applied pose may be one relative to a body
  statics_.add(&collider);
}

void PhysicsWorld::adoptColliders(Rigidbody& body) {
  body.adopt_ = false;
  for (Collider* c : body.gameObject().getComponentsInChildren<Collider>()) {
    if (!c->physics_ || !c->attached_ || c->body_ == &body) continue;  // pending ones attach later
    if (nearestLiveBody(*c) != &body) continue;
    detach(*c);
    attach(*c);
  }
}

// ---- sync ----------------------------------------------------------------------------------

bool PhysicsWorld::refreshShape(Collider& c, const glm::vec3& scale) {
  const glm::vec4 dims = c.dimensions();
  if (c.shape_ && c.center == c.appliedCenter_ && dims == c.appliedDimensions_ && scale == c.appliedScale_)
    return false;
  c.shape_ = c.makeShape(scale);
  c.shape_->setUserPointer(&c);
  c.appliedCenter_ = c.center;
  c.appliedDimensions_ = dims;
  c.appliedScale_ = scale;
  return true;
}

void PhysicsWorld::sync(bool full) {
  bodies_.compact();
  statics_.compact();
  bodies_.forEach([this](Rigidbody& body) {
    if (body.adopt_) adoptColliders(body);
  });
  for (Collider* c : pendingColliders_.take())
    if (c && c->physics_ && !c->attached_) attach(*c);
  statics_.forEach([this](Collider& c) { syncStatic(c); });
  bodies_.forEach([this, full](Rigidbody& body) { syncBody(body, full); });
}

void PhysicsWorld::syncStatic(Collider& c) {
  btCollisionObject& object = *c.staticObject_;
  // Statics rarely move: their pose is read again only after their transform changed.
  const uint64_t version = c.transform().worldVersion();
  const bool moved = !c.shape_ || version != c.appliedWorldVersion_;
  const Pose pose = moved ? worldPose(c.transform()) : c.appliedPose_;
  c.appliedWorldVersion_ = version;
  const int layer = c.gameObject().layer();
  const glm::vec4 dims = c.dimensions();
  const bool stale = !c.shape_ || c.center != c.appliedCenter_ || dims != c.appliedDimensions_ ||
                     pose.scale != c.appliedScale_;
  if (stale || layer != c.appliedLayer_ || c.isTrigger != c.appliedTrigger_) {
    if (object.getBroadphaseHandle()) removeObject(&object);
    refreshShape(c, pose.scale);
    object.setCollisionShape(c.shape_.get());
    object.setWorldTransform(shapeTransform(pose, c.center));
    int flags = object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    world_->addCollisionObject(&object, static_cast<int>(layerBit(layer)), -1);
    // A static object never moves on its own: asleep, it spares Bullet the update of its
    // bounds at every step and the contacts of the sleeping bodies resting on it.
    object.setActivationState(ISLAND_SLEEPING);
    c.appliedLayer_ = layer;
    c.appliedTrigger_ = c.isTrigger;
    c.appliedPose_ = pose;
    return;
  }
  if (pose == c.appliedPose_) return;
  object.setWorldTransform(shapeTransform(pose, c.center));
  world_->updateSingleAabb(&object);
  c.appliedPose_ = pose;
}

void PhysicsWorld::syncBody(Rigidbody& body, bool full) {
  bool rebuild = body.rebuild_ || body.isKinematic != body.appliedKinematic_ || body.mass != body.appliedMass_ ||
                 body.useGravity != body.appliedGravity_;
  for (Collider* c : body.colliders_)
    rebuild = rebuild || c->gameObject().layer() != c->appliedLayer_ || c->isTrigger != c->appliedTrigger_;
  // Between steps only kinematic bodies follow their transforms; a dynamic one moved by game
  // code is teleported at the next step. This keeps queries cheap among many resting pieces.
  if (!rebuild && !full && !body.appliedKinematic_) return;
  const Pose pose = worldPose(body.transform());
  for (Collider* c : body.colliders_) {
    if (rebuild) break;
    const bool own = &c->gameObject() == &body.gameObject();
    const Pose part = own ? Pose{{}, {1, 0, 0, 0}, pose.scale} : relativePose(pose, worldPose(c->transform()));
    rebuild = !c->shape_ || c->center != c->appliedCenter_ || c->dimensions() != c->appliedDimensions_ ||
              !sameRelativePose(part, c->appliedPose_);
  }
  btRigidBody& rb = *body.body_;
  if (rebuild) {
    rebuildBody(body);
  } else if (pose != body.pose_) {
    rb.setWorldTransform(toBt(pose));
    // A kinematic body keeps its previous pose for interpolation: Bullet derives from it the
    // velocity with which it pushes. A dynamic one is teleported.
    if (!body.appliedKinematic_) rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.activate(true);
    world_->updateSingleAabb(&rb);
    body.pose_ = pose;
  }
  if (body.appliedDrag_ != body.drag || body.appliedAngularDrag_ != body.angularDrag) {
    rb.setDamping(std::clamp(body.drag, 0.0f, 1.0f), std::clamp(body.angularDrag, 0.0f, 1.0f));
    body.appliedDrag_ = body.drag;
    body.appliedAngularDrag_ = body.angularDrag;
  }
  if (!body.appliedKinematic_) {
    if (body.pendingVelocity_) rb.setLinearVelocity(toBt(*body.pendingVelocity_));
    if (body.pendingAngularVelocity_) rb.setAngularVelocity(toBt(*body.pendingAngularVelocity_));
    if (body.pendingVelocity_ || body.pendingAngularVelocity_) rb.activate(true);
    body.pendingVelocity_.reset();
    body.pendingAngularVelocity_.reset();
  }
}

void PhysicsWorld::rebuildBody(Rigidbody& body) {
  removeFromWorld(body);
  btRigidBody& rb = *body.body_;
  const Pose pose = worldPose(body.transform());

  // Shapes: one collider centred on the body's own object is used as it is, else a compound.
  int group = 0;
  bool allTriggers = !body.colliders_.empty();
  for (Collider* c : body.colliders_) {
    const bool own = &c->gameObject() == &body.gameObject();
    const Pose part = own ? Pose{{}, {1, 0, 0, 0}, pose.scale} : relativePose(pose, worldPose(c->transform()));
    refreshShape(*c, part.scale);
    c->appliedPose_ = part;
    c->appliedLayer_ = c->gameObject().layer();
    c->appliedTrigger_ = c->isTrigger;
    group |= static_cast<int>(layerBit(c->appliedLayer_));
    allTriggers = allTriggers && c->isTrigger;
  }
  std::unique_ptr<btCollisionShape> own;
  btCollisionShape* shape = nullptr;
  if (body.colliders_.size() == 1 && &body.colliders_[0]->gameObject() == &body.gameObject() &&
      body.colliders_[0]->center == glm::vec3(0.0f)) {
    shape = body.colliders_[0]->shape_.get();
  } else if (body.colliders_.empty()) {
    own = std::make_unique<btSphereShape>(0.1f);  // stand-in: keeps the body moving, touches nothing
    shape = own.get();
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.colliders_.size()));
    for (Collider* c : body.colliders_) compound->addChildShape(shapeTransform(c->appliedPose_, c->center), c->shape_.get());
    shape = compound.get();
    own = std::move(compound);
  }
  rb.setCollisionShape(shape);
  body.shape_ = std::move(own);

  // Mass, kind and flags.
  float mass = body.mass;
  if (!(mass > 0.0f)) {
    if (!body.massReported_)
      Log::error("Rigidbody on '" + body.gameObject().path() + "': mass " + std::to_string(body.mass) +
                 " must be above zero (use isKinematic for a body that does not move); using 1");
    mass = 1.0f;
  }
  body.massReported_ = !(body.mass > 0.0f);
  const bool wasKinematic = body.appliedKinematic_;
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (body.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (allTriggers) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rb.setCollisionFlags(flags);
  if (body.isKinematic) {
    rb.setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    rb.setMassProps(mass, inertia);
  }
  rb.setFlags(body.useGravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb.setGravity(body.useGravity && !body.isKinematic ? world_->getGravity() : btVector3(0, 0, 0));
  rb.updateInertiaTensor();

  // Small, fast pieces sweep a sphere so that they cannot skip through thin floors.
  btVector3 lo, hi;
  shape->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 half = (hi - lo) * 0.5f;
  const float smallest = body.colliders_.empty() ? 0.0f : std::min({half.x(), half.y(), half.z()});
  rb.setCcdMotionThreshold(smallest);
  rb.setCcdSweptSphereRadius(0.8f * smallest);
  // A little rolling resistance, in proportion to size, so that round pieces come to rest
  // (and sleep) instead of rolling on for ever.
  rb.setRollingFriction(0.1f * smallest);
  rb.setSpinningFriction(0.1f * smallest);
  // Bullet's angular sleeping threshold is in radians a second, blind to size: a coal that
  // wobbles at 1 rad/s moves its surface by a few cm/s and keeps its whole pile awake for
  // ever. Spin is judged by the speed of the piece's surface instead, as a small one is seen.
  rb.setSleepingThresholds(kSleepBelowSpeed, std::max(1.0f, kSleepBelowSurfaceSpeed / std::max(half.length(), 1e-3f)));

  // Pose and velocity: a body made dynamic again starts at rest unless told otherwise.
  rb.setWorldTransform(toBt(pose));
  rb.setInterpolationWorldTransform(rb.getWorldTransform());
  if (body.isKinematic || wasKinematic) {
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  }
  rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
  rb.setInterpolationAngularVelocity(rb.getAngularVelocity());
  world_->addRigidBody(&rb, group, -1);
  rb.activate(true);
  body.inWorld_ = true;
  body.pose_ = pose;
  body.rebuild_ = false;
  body.appliedKinematic_ = body.isKinematic;
  body.appliedMass_ = body.mass;
  body.appliedGravity_ = body.useGravity;
}

// ---- stepping ------------------------------------------------------------------------------

void PhysicsWorld::fixedStep(float dt) {
  sync(true);
  world_->stepSimulation(dt, 0, dt);
  writeBack();
}

void PhysicsWorld::writeBack() {
  bodies_.forEach([](Rigidbody& body) {
    btRigidBody& rb = *body.body_;
    if (!body.inWorld_ || body.appliedKinematic_ || !rb.isActive()) return;
    const btTransform& t = rb.getWorldTransform();
    if (t.getOrigin().y() < kLostBelowY) {
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
      rb.setActivationState(ISLAND_SLEEPING);
    }
    Transform& transform = body.transform();
    transform.setPosition(toGlm(t.getOrigin()));
    transform.setRotation(toGlm(t.getRotation()));
    body.pose_ = worldPose(transform);
  });
}

// ---- queries -------------------------------------------------------------------------------

namespace {

struct RayCollector final : btCollisionWorld::RayResultCallback {
  RayCollector(const Ray& ray, float length, LayerMask mask, bool all) : ray(ray), length(length), all(all) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = static_cast<int>(mask);
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    this->mask = mask;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* collider = colliderOf(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    if (!collider || !inMask(*collider, mask)) return m_closestHitFraction;
    if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    RaycastHit hit;
    hit.collider = collider;
    hit.object = &collider->gameObject();
    hit.rigidbody = collider->attachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &collider->transform();
    hit.distance = r.m_hitFraction * length;
    hit.point = ray.at(hit.distance);
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit.normal = glm::normalize(toGlm(n));
    hits.push_back(hit);
    m_collisionObject = r.m_collisionObject;
    if (!all) m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }

  Ray ray;
  float length;
  bool all;
  LayerMask mask = 0;
  std::vector<RaycastHit> hits;
};

struct SphereCollector final : btCollisionWorld::ContactResultCallback {
  SphereCollector(const btCollisionObject& query, LayerMask mask) : query(query), mask(mask) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = static_cast<int>(mask);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (cp.getDistance() > 0.0f) return 0;  // near, not touching
    const btCollisionObjectWrapper* other = a->getCollisionObject() == &query ? b : a;
    auto* collider = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
    if (!collider || !inMask(*collider, mask)) return 0;
    if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
    return 0;
  }

  const btCollisionObject& query;
  LayerMask mask;
  std::vector<Collider*> found;
};

}  // namespace

bool PhysicsWorld::raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit) {
  if (!(maxDistance > 0.0f)) return false;
  sync();
  const btVector3 from = toBt(ray.origin), to = toBt(ray.at(maxDistance));
  RayCollector collector(ray, maxDistance, mask, false);
  world_->rayTest(from, to, collector);
  if (collector.hits.empty()) return false;
  hit = collector.hits.back();  // each accepted hit is nearer than the ones before
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
  if (!(maxDistance > 0.0f)) return {};
  sync();
  RayCollector collector(ray, maxDistance, mask, true);
  world_->rayTest(toBt(ray.origin), toBt(ray.at(maxDistance)), collector);
  std::stable_sort(collector.hits.begin(), collector.hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return std::move(collector.hits);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, LayerMask mask) {
  if (!(radius >= 0.0f)) return {};
  sync();
  btSphereShape sphere(radius);
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  SphereCollector collector(query, mask);
  world_->contactTest(&query, collector);
  return std::move(collector.found);
}

}  // namespace ember
