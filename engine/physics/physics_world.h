#pragma once
// The engine module that owns the Bullet world. Colliders and Rigidbodies report to it as they
// become live or stop being live; before each step and each query it brings Bullet up to date
// with what game code changed (transforms, scale, layers, shape fields, kinematic flags), then
// steps, then writes the poses of moving dynamic bodies back to their transforms.
// Bodies enter Bullet in the order they became live, so equal inputs give equal results.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ray.h"
#include "engine/loop/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/live_list.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace ember {

namespace physics_detail {
class DynamicsWorld;
}
class PhysicsWorld final : public EngineModule {
 public:
  static constexpr float kGravity = -9.81f;
  /// A dynamic body that falls below this height has left every scene: it stops where it is
  /// and sleeps, so that nothing keeps simulating its fall. Touching it wakes it as usual.
  static constexpr float kLostBelowY = -100.0f;
  /// A dynamic body falls asleep once, for two seconds, it has moved slower than this (m/s)
  /// and its surface has turned slower than kSleepBelowSurfaceSpeed (m/s, and 1 rad/s at least).
  static constexpr float kSleepBelowSpeed = 0.8f;
  static constexpr float kSleepBelowSurfaceSpeed = 0.25f;

  PhysicsWorld();
  ~PhysicsWorld() override;

  /// The engine's physics module, added to it first if it has none.
  static PhysicsWorld& install(Engine& engine);
  /// The current engine's physics module, or null.
  static PhysicsWorld* current();

  void fixedStep(float dt) override;
  /// Brings Bullet up to date with the scene: membership, layers, enabled flags, kinematic
  /// and static poses, and with `full` (before a step) also the poses, scales and shape
  /// fields of dynamic bodies. Every step and query does this first.
  void sync(bool full = false);

  bool raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit);
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance, LayerMask mask);
  std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, LayerMask mask);

  /// How many bodies (dynamic or kinematic) are in Bullet now.
  size_t bodyCount() const { return bodies_.size(); }

 private:
  friend class Collider;
  friend class Rigidbody;

  void colliderLive(Collider& collider);
  void colliderGone(Collider& collider);
  void bodyLive(Rigidbody& body);
  void bodyGone(Rigidbody& body);

  void wakeTouching(const btCollisionObject* object);
  /// Takes `object` out of Bullet: the bodies it touched wake, and no contact names it after.
  void removeObject(btCollisionObject* object);
  void detach(Collider& collider);
  void removeFromWorld(Rigidbody& body);
  void attach(Collider& collider);
  void adoptColliders(Rigidbody& body);
  bool refreshShape(Collider& collider, const glm::vec3& scale);
  void syncBody(Rigidbody& body, bool full);
  void rebuildBody(Rigidbody& body);
  void syncStatic(Collider& collider);
  void writeBack();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<physics_detail::DynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;

  physics_detail::LiveList<Rigidbody, &Rigidbody::slot_> bodies_;  ///< live bodies, in the order they became live
  physics_detail::LiveList<Collider, &Collider::staticSlot_> statics_;  ///< static colliders in Bullet, same order
  physics_detail::LiveList<Collider, &Collider::pendingSlot_> pendingColliders_;  ///< live colliders not yet attached
};

}  // namespace ember
