#include "game/customers/ui_look_at.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace ember::game {

void UILookAt::start() { mainCam = Camera::main(); }

// Aiming at (label - camera) as a point makes the forward axis run parallel to the camera's
// line towards the world origin, so labels around the origin all face the same way.
void UILookAt::update() {
  const Camera* cam = mainCam.get();
  if (!cam) return;
  transform().lookAt(transform().position() - cam->transform().position());
}

}  // namespace ember::game
