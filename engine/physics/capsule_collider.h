#pragma once
#include "engine/physics/collider.h"

namespace ember {

/// A capsule along one local axis: `height` is the full length, caps included.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  ///< the axis: 0 = x, 1 = y, 2 = z

 protected:
  glm::vec4 dimensions() const override { return {radius, height, static_cast<float>(direction), 0.0f}; }
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
};

}  // namespace ember
