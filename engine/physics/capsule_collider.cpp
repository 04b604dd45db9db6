#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace ember {

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) const {
  int axis = direction;
  if (axis < 0 || axis > 2) {
    Log::error("CapsuleCollider on '" + gameObject().path() + "': direction " + std::to_string(direction) +
               " is not 0 (x), 1 (y) or 2 (z); using 1");
    axis = 1;
  }
  const float along = scale[axis];
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = std::abs(radius) * across;
  // Bullet measures the straight part only; a capsule shorter than its caps is a sphere.
  const float straight = std::max(0.0f, std::abs(height) * along - 2.0f * r);
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, straight);
    default: return std::make_unique<btCapsuleShape>(r, straight);
  }
}

}  // namespace ember
