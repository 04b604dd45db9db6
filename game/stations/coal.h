#pragma once
// One coal piece of the pouch's pool: a physical body that falls onto the grill when poured
// and goes back to the pool, inactive, when the fire is renewed.
#include <glm/glm.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace ember::game {

class Coal : public Component {
 public:
  /// The rigid body on the coal's own object, taken when the coal is created.
  Ref<Rigidbody> rb;
  /// The local scale the coal is authored with, recorded when it is created.
  glm::vec3 startScale{0.0f};

  void awake() override;

  /// Still, at the coal parent's origin, at `startScale`, physics on, and inactive.
  void Reset();
  /// How far the coal's colliders reach from its origin, in world units: the radius of a
  /// sphere about the origin that holds them all.
  float Reach() const;
  /// Physics on (`status` true) or frozen as a kinematic body. Kept for the game's vocabulary: no game code calls it.
  void TooglePhysics(bool status);
};

}  // namespace ember::game
