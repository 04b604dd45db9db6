#pragma once
// A body moved by the physics world. It carries the live colliders on its object and on its
// descendants (down to the next Rigidbody); its centre of mass is its object's origin.
// Dynamic bodies write their world pose to their transform after each step; kinematic ones
// follow their transform every step and push dynamic ones; either may be moved through the
// transform at any time (a dynamic one is then teleported at the next step, keeping its
// velocity).
// A Rigidbody is live while enabled on an active object; when it stops being live it leaves
// the world, and when it comes back it starts at its transform's pose at rest.
// Fields take effect at the next step or query; velocities take effect at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/detail/world_pose.h"
#include "engine/scene/component.h"

class btCollisionShape;
class btRigidBody;

namespace ember {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  float mass = 1.0f;  ///< kilograms; must be above zero
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0.0f;          ///< fraction of linear velocity lost per second, 0-1
  float angularDrag = 0.05f;  ///< fraction of angular velocity lost per second, 0-1

  Rigidbody();
  ~Rigidbody() override;

  /// World units per second.
  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& velocity);
  /// Radians per second about each world axis.
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(const glm::vec3& velocity);

  /// Resting bodies are put to sleep and cost nothing until something touches or moves them.
  bool isSleeping() const;
  void wakeUp();

  const std::vector<Collider*>& colliders() const { return colliders_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;

  bool dynamicInWorld() const;

  PhysicsWorld* physics_ = nullptr;  ///< set while live
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> shape_;  ///< a compound, or a stand-in when no collider is live
  std::vector<Collider*> colliders_;
  bool inWorld_ = false;
  bool rebuild_ = true;  ///< shape or membership changed: rebuild and (re-)add at the next sync
  bool adopt_ = false;   ///< just became live: take over the colliders below it
  std::optional<glm::vec3> pendingVelocity_;
  std::optional<glm::vec3> pendingAngularVelocity_;
  // What Bullet was last given, compared at each sync.
  physics_detail::Pose pose_;
  bool appliedKinematic_ = false;
  float appliedMass_ = 0.0f;
  bool massReported_ = false;  ///< the bad mass now in use was logged
  bool appliedGravity_ = true;
  float appliedDrag_ = -1.0f;
  float appliedAngularDrag_ = -1.0f;
  size_t slot_ = SIZE_MAX;  ///< place in the physics world's list of bodies
};

}  // namespace ember
