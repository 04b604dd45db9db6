#pragma once
// Rigid bodies, colliders and scene queries on Bullet.
//
// Set up: add one PhysicsWorld module to the engine (`PhysicsWorld::install(engine)`); the
// engine steps it in fixed 0.02 s steps with gravity (0, -9.81, 0). Put a Rigidbody and one or
// more colliders (BoxCollider, SphereCollider, CapsuleCollider) on objects; a collider with no
// Rigidbody on its object or an ancestor is static and follows its transform.
// Query: Physics::raycast / raycastAll / overlapSphere against a layer mask (bit i = layer i).
// Queries see the transforms, layers and enabled flags as they are at the moment of the call;
// disabled colliders and inactive objects are never hit. Rays starting inside a shape do not
// hit that shape.
// Not here: joints, collision callbacks, layer-against-layer collision rules, meshes.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ray.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace ember {

class Physics {
 public:
  /// Longest ray a query casts; longer (or infinite) distances are cut to this.
  static constexpr float kMaxRayDistance = 100000.0f;

  /// The nearest hit along the ray within `maxDistance` on a layer of `mask`.
  static bool raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit);
  /// `direction` need not be unit length.
  static bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                      RaycastHit& hit);
  /// Every collider the ray passes through, nearest first.
  static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance, LayerMask mask);
  /// Colliders on a layer of `mask` that touch or lie inside the sphere, each once.
  static std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, LayerMask mask);
};

}  // namespace ember
