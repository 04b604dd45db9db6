#include "engine/physics/detail/world_pose.h"

#include "engine/scene/transform.h"

namespace ember::physics_detail {

Pose worldPose(const Transform& transform) {
  return {transform.position(), transform.rotation(), glm::abs(transform.lossyScale())};
}

}  // namespace ember::physics_detail
