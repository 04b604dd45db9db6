/*
 * Each frame the rig moves its own pose and lens toward the manager's current station, using one
 * share for all three values. The target is read afresh each time, so a switch in mid-blend simply
 * bends the path from wherever the rig is.
 */
#include "game/camera/camera_rig.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "game/camera/camera_fit.h"

namespace ember::game {

void CameraRig::update() {
  const CameraManager* manager = cameraManager.get();
  const GameObject* station = manager ? manager->currentCam.get() : nullptr;
  if (!station) return;
  // Using the exponential makes the blend independent of frame rate: at blendSpeed 6, a 1/60 s
  // frame covers 1 - e^-0.1, about 0.095 of the way left, and two half frames cover the same.
  const float share = !placed_ || blendSpeed <= 0.0f ? 1.0f : 1.0f - std::exp(-blendSpeed * Time::deltaTime());
  placed_ = true;
  Transform& rig = transform();
  const Transform& target = station->transform();
  const CameraFit* fit = station->getComponent<CameraFit>();
  const float width = static_cast<float>(Input::screenWidth()), height = static_cast<float>(Input::screenHeight());
  glm::quat aim = target.rotation();
  // Multiplying on the right turns about the station's own x axis, not the world's.
  if (fit) aim = aim * glm::angleAxis(glm::radians(-fit->tiltUpFor(width, height)), glm::vec3(1, 0, 0));
  rig.setPosition(math::lerpClamped(rig.position(), target.position(), share));
  rig.setRotation(math::slerp(rig.rotation(), aim, share));
  Camera* own = getComponent<Camera>();
  if (!own) return;
  if (fit) {
    const float wanted = fit->fieldOfViewFor(width, height);
    own->fieldOfView += (wanted - own->fieldOfView) * share;
  } else if (const Camera* lens = station->getComponent<Camera>(); lens && lens != own) {
    own->fieldOfView += (lens->fieldOfView - own->fieldOfView) * share;
  }
}

}  // namespace ember::game
