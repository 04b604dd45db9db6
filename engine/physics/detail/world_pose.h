#pragma once
// An object's place in the world as its Transform reports it; the physics world keeps the
// last one it gave Bullet or wrote back, to tell whether game code has moved the object.
// Internal to engine/physics.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ember {
class Transform;
}

namespace ember::physics_detail {

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};  ///< absolute lossy scale
  bool operator==(const Pose&) const = default;
};

Pose worldPose(const Transform& transform);

}  // namespace ember::physics_detail
