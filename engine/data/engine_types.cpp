#include "engine/data/engine_types.h"

#include "engine/data/registry.h"
#include "engine/render/camera.h"

namespace ember {

void registerEngineTypes(Registry& registry) {
  registry.component<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("clearColor", &Camera::clearColor);
}

}  // namespace ember
