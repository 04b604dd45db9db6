#include "game/stations/bezier_helper.h"

namespace ember::game {

glm::vec3 BezierHelper::GetQuadraticCurvePoint(float t, const glm::vec3& p0, const glm::vec3& p1,
                                               const glm::vec3& p2) {
  const float u = 1.0f - t;
  return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

}  // namespace ember::game
