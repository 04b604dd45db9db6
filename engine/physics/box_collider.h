#pragma once
#include "engine/physics/collider.h"

namespace ember {

/// An axis-aligned box in its object's local space.
class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  ///< full edge lengths, before the object's scale

 protected:
  glm::vec4 dimensions() const override { return {size, 0.0f}; }
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
};

}  // namespace ember
