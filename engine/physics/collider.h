#pragma once
// Base of the collision shapes. A collider is live while it is enabled on an active object;
// its layer is its object's layer. It belongs to the nearest enabled Rigidbody on its own
// object or an ancestor (that body carries it); with none it is a static collider that
// follows its transform. Shape fields, the layer, the enabled flag and the transform may be
// changed at any time: the physics world picks the change up before its next step or query.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/physics/detail/world_pose.h"
#include "engine/scene/component.h"

class btCollisionShape;
class btCollisionObject;

namespace ember {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  /// Offset of the shape from the object's origin, in the object's local space (scaled with it).
  glm::vec3 center{0.0f};
  /// A trigger is hit by queries but takes no part in contacts. On a Rigidbody the body takes
  /// no part in contacts only when all of its colliders are triggers.
  bool isTrigger = false;

  Collider();
  ~Collider() override;

  /// The Rigidbody that carries this collider, or null for a static one (or one not live).
  Rigidbody* attachedRigidbody() const { return body_; }

  void onEnable() override;
  void onDisable() override;

 protected:
  /// The shape's own size fields (the center excluded), to notice when they change.
  virtual glm::vec4 dimensions() const = 0;
  /// A new Bullet shape for the current fields at world scale `scale` (absolute values).
  virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const = 0;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  PhysicsWorld* physics_ = nullptr;  ///< set while live
  Rigidbody* body_ = nullptr;        ///< the carrying body, once attached
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> staticObject_;  ///< only for a static collider
  bool attached_ = false;  ///< carried by a body or present as a static object
  // What Bullet was last given, compared at each sync.
  glm::vec3 appliedCenter_{0.0f};
  glm::vec4 appliedDimensions_{0.0f};
  glm::vec3 appliedScale_{0.0f};
  int appliedLayer_ = -1;
  bool appliedTrigger_ = false;
  /// Static: the world pose of the object. Carried: its pose relative to the body.
  physics_detail::Pose appliedPose_;
  uint64_t appliedWorldVersion_ = 0;  ///< the transform's worldVersion() when appliedPose_ was read
  // Places in the physics world's lists of static and of pending colliders.
  size_t staticSlot_ = SIZE_MAX;
  size_t pendingSlot_ = SIZE_MAX;
};

}  // namespace ember
