#pragma once
// A view of the scene. Several cameras may exist; the one that renders, and that game code
// casts screen rays from, is the main camera: the first camera, in creation order, that is
// enabled on an active object. Cameras look along their object's +z with +y up; the world
// is left-handed: x right, y up, z forward.
// Screen points are pixels with the origin at the bottom-left corner and y up.
#include <glm/glm.hpp>

#include "engine/core/ray.h"
#include "engine/scene/component.h"

namespace ember {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  ///< vertical, degrees
  float nearClip = 0.1f;
  float farClip = 200.0f;
  glm::vec4 clearColor{0.53f, 0.74f, 0.86f, 1.0f};

  /// The main camera, or null when none is active.
  static Camera* main();

  glm::mat4 viewMatrix() const;
  /// Perspective projection for a screen of the given size in pixels.
  glm::mat4 projectionMatrix(float screenWidth, float screenHeight) const;
  /// For the current input screen size.
  glm::mat4 projectionMatrix() const;

  /// The ray from the camera through a screen point (x, y in pixels, z ignored).
  Ray screenPointToRay(const glm::vec3& screenPoint) const;
  Ray screenPointToRay(const glm::vec3& screenPoint, float screenWidth, float screenHeight) const;
  /// Pixels (origin bottom-left) and, in z, the distance in front of the camera.
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 worldToScreenPoint(const glm::vec3& world, float screenWidth, float screenHeight) const;
};

}  // namespace ember
