#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace ember {

float Canvas::scaleFactor(float w, float h) const {
  if (renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || w <= 0.0f || h <= 0.0f) return 1.0f;
  const float logWidth = std::log2(w / referenceResolution.x);
  const float logHeight = std::log2(h / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

UiRectArea Canvas::rect(float w, float h) const {
  if (renderMode == CanvasRenderMode::ScreenSpace) {
    const float s = scaleFactor(w, h);
    return {{0.0f, 0.0f}, {w / s, h / s}};
  }
  const UiRect* own = getComponent<UiRect>();
  if (!own) return {};
  const glm::vec2 min = -own->pivot * own->size;
  return {min, min + own->size};
}

bool Canvas::toScreen(const glm::vec2& p, float w, float h, glm::vec2& out) const {
  if (renderMode == CanvasRenderMode::ScreenSpace) {
    out = p * scaleFactor(w, h);
    return true;
  }
  const Camera* camera = Camera::main();
  if (!camera) return false;
  const glm::vec3 screen = camera->worldToScreenPoint(transform().transformPoint({p, 0.0f}), w, h);
  if (screen.z < camera->nearClip) return false;
  out = {screen.x, screen.y};
  return true;
}

}  // namespace ember
