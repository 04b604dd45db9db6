/*
 * Works out the vertical angle of view that keeps both wanted angles in a window of a given shape.
 */
#include "game/camera/camera_fit.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace ember::game {

float CameraFit::fieldOfViewFor(float width, float height) const {
  if (width <= 0.0f || height <= 0.0f) return verticalFieldOfView;
  const float aspect = width / height;
  const float halfAcross = glm::radians(horizontalFieldOfView) * 0.5f;
  // With 40 degrees across and a 300 by 600 window, tan(20) / 0.5 gives about 72 degrees, which
  // beats a vertical 50.
  const float forWidth = glm::degrees(2.0f * std::atan(std::tan(halfAcross) / aspect));
  return std::max(verticalFieldOfView, forWidth);
}

}  // namespace ember::game
