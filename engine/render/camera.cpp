/*
 * Finds the main camera and converts between world space and screen coordinates. Both directions
 * use the same projection times view product, one inverted, so they agree for equal screen sizes.
 * Overloads without a size take the current one from Input.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/loop/engine.h"
#include "engine/scene/world.h"

namespace ember {

Camera* Camera::main() {
  Engine* engine = Engine::currentOrNull();
  if (!engine) return nullptr;
  // The first camera that passes wins, so with several enabled the order of componentsOf decides.
  for (Component* c : engine->world().componentsOf<Camera>()) {
    auto* cam = static_cast<Camera*>(c);
    if (cam && cam->isActiveAndEnabled() && !cam->gameObject().destroyPending()) return cam;
  }
  return nullptr;
}

glm::mat4 Camera::viewMatrix() const {
  // The world is left-handed (x right, y up, z forward); GL's eye space looks down -z,
  // so the view mirrors z. Renderers therefore cull with the winding reversed.
  const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  // Built from position and rotation only, so the object's scale cannot distort the view.
  glm::mat4 world = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return flip * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float screenWidth, float screenHeight) const {
  // A zero height falls back to a square aspect instead of dividing by zero.
  const float aspect = screenHeight > 0.0f ? screenWidth / screenHeight : 1.0f;
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::mat4 Camera::projectionMatrix() const {
  return projectionMatrix(static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight()));
}

Ray Camera::screenPointToRay(const glm::vec3& p) const {
  return screenPointToRay(p, static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight()));
}

Ray Camera::screenPointToRay(const glm::vec3& p, float w, float h) const {
  // Maps 0..w to -1..1: x = 135 on a width of 540 gives -0.5. Y is not flipped, so it counts up
  // from the bottom; p.z is ignored.
  const glm::vec2 ndc{2.0f * p.x / w - 1.0f, 2.0f * p.y / h - 1.0f};
  const glm::mat4 inv = glm::inverse(projectionMatrix(w, h) * viewMatrix());
  glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  Ray ray;
  // The ray starts on the near plane, not at the camera's position, so distances along it count
  // from there.
  ray.origin = glm::vec3(nearPoint);
  ray.direction = glm::normalize(glm::vec3(farPoint - nearPoint));
  return ray;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  return worldToScreenPoint(world, static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight()));
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, float w, float h) const {
  const glm::vec4 clip = projectionMatrix(w, h) * viewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // Distance along the view direction in world units, not GL depth. It is negative behind the
  // camera, where x and y come out mirrored, so check z before using them.
  const float depth = glm::dot(world - transform().position(), transform().forward());
  return {(ndc.x + 1.0f) * 0.5f * w, (ndc.y + 1.0f) * 0.5f * h, depth};
}

}  // namespace ember
