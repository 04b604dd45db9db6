#include "game/camera/camera_fit.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace ember::game {

namespace {
/// Wider than this, the overlay's corner panels leave the middle of the view free.
constexpr float kSquareishAspect = 1.25f;

float roomOn(float room, float width, float height) {
  return width / height > kSquareishAspect ? 0.0f : std::clamp(room, 0.0f, 0.4f);
}

float forWidthOf(float horizontal, float width, float height) {
  const float halfAcross = glm::radians(horizontal) * 0.5f;
  return glm::degrees(2.0f * std::atan(std::tan(halfAcross) / (width / height)));
}
}  // namespace

float CameraFit::fieldOfViewFor(float width, float height) const {
  if (width <= 0.0f || height <= 0.0f) return verticalFieldOfView;
  const float forWidth = forWidthOf(horizontalFieldOfView, width, height);
  if (forWidth >= verticalFieldOfView) return forWidth;
  return verticalFieldOfView / (1.0f - roomOn(topRoom, width, height) - roomOn(bottomRoom, width, height));
}

float CameraFit::tiltUpFor(float width, float height) const {
  if (width <= 0.0f || height <= 0.0f || forWidthOf(horizontalFieldOfView, width, height) >= verticalFieldOfView)
    return 0.0f;
  // What must show fills the screen between the two rooms.
  return fieldOfViewFor(width, height) * (roomOn(topRoom, width, height) - roomOn(bottomRoom, width, height)) * 0.5f;
}

}  // namespace ember::game
