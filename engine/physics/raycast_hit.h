#pragma once
#include <glm/glm.hpp>

namespace ember {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// What a ray hit. The pointers stay valid until the end of the frame (destruction is
/// deferred to then); keep a Ref to hold on to an object longer.
struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* object = nullptr;        ///< the collider's own object
  Rigidbody* rigidbody = nullptr;      ///< the body carrying the collider; null for a static one
  Transform* transform = nullptr;      ///< the body's object, or the collider's when static
  glm::vec3 point{0.0f};               ///< world space
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  ///< surface normal at the point, unit length
  float distance = 0.0f;               ///< from the ray's origin
};

}  // namespace ember
