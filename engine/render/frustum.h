#pragma once
// The volume a view-projection matrix keeps: six planes taken from the matrix, for telling
// whether a box can show at all. The test is conservative: a box that lies wholly outside
// one plane is out; a box near an edge or a corner of the volume may pass without reaching
// inside, and is then merely clipped by the GPU.
#include <array>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace ember {

class Frustum {
 public:
  /// The clip volume of `viewProjection` (perspective or orthographic; world to clip space).
  explicit Frustum(const glm::mat4& viewProjection);

  /// False when the world-space box lies wholly outside the volume; with `sweep`, when all
  /// that the box passes through as it moves by `sweep` does (a shadow cast along it, say).
  bool intersects(const Bounds& worldBox, const glm::vec3& sweep = glm::vec3(0.0f)) const;

 private:
  /// (normal, offset): a point p is on the inner side when dot(normal, p) + offset >= 0.
  std::array<glm::vec4, 6> planes_;
};

}  // namespace ember
