#include "engine/render/frustum.h"

#include <algorithm>

namespace ember {

Frustum::Frustum(const glm::mat4& m) {
  // A clip-space point is kept when -w <= x, y, z <= w; each bound is a plane in world space
  // made of the matrix's last row plus or minus one of the others. The planes are not
  // normalised: the side test below only compares signs.
  const auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  for (int axis = 0; axis < 3; ++axis) {
    planes_[2 * axis] = row(3) + row(axis);
    planes_[2 * axis + 1] = row(3) - row(axis);
  }
}

bool Frustum::intersects(const Bounds& box, const glm::vec3& sweep) const {
  const glm::vec3 center = (box.min + box.max) * 0.5f;
  const glm::vec3 extent = (box.max - box.min) * 0.5f;
  for (const glm::vec4& p : planes_) {
    const glm::vec3 normal(p);
    // The box's corner farthest along the normal is still behind the plane, at both ends of
    // the sweep: all of the swept box is.
    const float start = glm::dot(normal, center) + p.w;
    const float farthest = std::max(start, start + glm::dot(normal, sweep));
    if (farthest + glm::dot(glm::abs(normal), extent) < 0.0f) return false;
  }
  return true;
}

}  // namespace ember
