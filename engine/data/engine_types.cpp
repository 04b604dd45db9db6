#include "engine/data/engine_types.h"

#include "engine/data/registry.h"
#include "engine/data/render_anim_types.h"
#include "engine/render/camera.h"

namespace ember {

void registerEngineTypes(Registry& registry) {
  registry.component<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("clearColor", &Camera::clearColor)
      .check([](const Camera& camera, Checker& checker) {
        if (!(camera.fieldOfView > 0.0f && camera.fieldOfView < 180.0f))
          checker.fail("fieldOfView", "must lie between 0 and 180 degrees");
        if (!(camera.nearClip > 0.0f)) checker.fail("nearClip", "must be above 0");
        if (!(camera.farClip > camera.nearClip)) checker.fail("farClip", "must be beyond nearClip");
      });
  registerRenderAndAnimTypes(registry);
}

}  // namespace ember
