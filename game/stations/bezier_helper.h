#pragma once
// Points on curves for the stations' flights; no state.
#include <glm/glm.hpp>

namespace ember::game {

class BezierHelper {
 public:
  /// (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2; t is not clamped.
  static glm::vec3 GetQuadraticCurvePoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2);
};

}  // namespace ember::game
