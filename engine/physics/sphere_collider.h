#pragma once
#include "engine/physics/collider.h"

namespace ember {

/// A sphere; a non-uniform scale stretches its radius by the largest axis.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  ///< before the object's scale

 protected:
  glm::vec4 dimensions() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
};

}  // namespace ember
