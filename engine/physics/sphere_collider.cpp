/*
 * Builds a Bullet sphere with an unsigned radius: -0.5 under scale (1, 3, 2) gives 1.5.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace ember {

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
  return std::make_unique<btSphereShape>(std::abs(radius) * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace ember
