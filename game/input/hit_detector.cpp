#include "game/input/hit_detector.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace ember::game {

namespace {
constexpr float kRayLength = 1000.0f;
}

HitDetector::HitDetector(LayerMask ignoreLayer) : ignoreLayer(ignoreLayer) {}

bool HitDetector::CastRay(const Camera& cam, const glm::vec3& castPosition) {
  RaycastHit hit;
  isHit = Physics::raycast(cam.screenPointToRay(castPosition), kRayLength, LayerMask(~ignoreLayer.bits), hit);
  if (isHit) hitTransform = &hit.transform->gameObject();
  return isHit;
}

}  // namespace ember::game
