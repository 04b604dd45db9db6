/*
 * Registers the rigidbody and the collider shapes with their JSON keys, and gives each a check for
 * values that have the right type but make no physical sense. The float tests negate the valid
 * range instead of looking for bad values, so NaN, which fails every ordered comparison, is
 * refused as well. Tests within a check are independent, and one component can report several
 * faults at once.
 */
#include "engine/data/detail/physics_types.h"

#include "engine/data/registry.h"
#include "engine/physics/physics.h"

namespace ember {

void registerPhysicsTypes(Registry& registry) {
  registry.component<Rigidbody>("Rigidbody")
      .field("mass", &Rigidbody::mass)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("useGravity", &Rigidbody::useGravity)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .check([](const Rigidbody& body, Checker& checker) {
        // This applies to kinematic bodies too: isKinematic does not excuse a mass of 0.
        if (!(body.mass > 0.0f)) checker.fail("mass", "must be above 0 (use isKinematic for a body that does not move)");
        // Both limits are allowed: 0 and 1 pass, 1.5 fails.
        if (!(body.drag >= 0.0f && body.drag <= 1.0f)) checker.fail("drag", "must lie between 0 and 1");
        if (!(body.angularDrag >= 0.0f && body.angularDrag <= 1.0f))
          checker.fail("angularDrag", "must lie between 0 and 1");
      });
  registry.component<BoxCollider>("BoxCollider")
      .field("center", &BoxCollider::center)
      .field("isTrigger", &BoxCollider::isTrigger)
      .field("size", &BoxCollider::size)
      .check([](const BoxCollider& box, Checker& checker) {
        // Zero edges pass, so a flat box is valid. The three edges share one fault: a size of (1,
        // -1, -2) is reported once, not twice.
        if (!(box.size.x >= 0.0f && box.size.y >= 0.0f && box.size.z >= 0.0f))
          checker.fail("size", "every edge must be 0 or more");
      });
  registry.component<SphereCollider>("SphereCollider")
      .field("center", &SphereCollider::center)
      .field("isTrigger", &SphereCollider::isTrigger)
      .field("radius", &SphereCollider::radius)
      .check([](const SphereCollider& sphere, Checker& checker) {
        if (!(sphere.radius >= 0.0f)) checker.fail("radius", "must be 0 or more");
      });
  registry.component<CapsuleCollider>("CapsuleCollider")
      .field("center", &CapsuleCollider::center)
      .field("isTrigger", &CapsuleCollider::isTrigger)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction)
      .check([](const CapsuleCollider& capsule, Checker& checker) {
        if (!(capsule.radius >= 0.0f)) checker.fail("radius", "must be 0 or more");
        if (!(capsule.height >= 0.0f)) checker.fail("height", "must be 0 or more");
        // The number selects the capsule's axis, so -1 and 3 are both refused.
        if (capsule.direction < 0 || capsule.direction > 2) checker.fail("direction", "must be 0 (x), 1 (y) or 2 (z)");
      });
}

}  // namespace ember
