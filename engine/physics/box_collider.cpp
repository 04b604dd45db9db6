#include "engine/physics/box_collider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/bullet_math.h"

namespace ember {

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
  const glm::vec3 half = glm::abs(size) * scale * 0.5f;
  auto box = std::make_unique<btBoxShape>(physics_detail::toBt(half));
  // Bullet keeps the margin inside the box; small pieces need a thinner one to stay boxes.
  const float smallest = std::min({half.x, half.y, half.z});
  box->setMargin(std::min(box->getMargin(), 0.2f * smallest));
  return box;
}

}  // namespace ember
