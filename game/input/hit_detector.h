#pragma once
// Casts a ray from a camera through a screen point and remembers what it hit. A plain object,
// not a component: a station keeps one and asks it on each press.
#include <glm/glm.hpp>

#include "engine/core/layer_mask.h"
#include "engine/scene/object.h"

namespace ember {
class Camera;
class GameObject;
}  // namespace ember

namespace ember::game {

class HitDetector {
 public:
  /// The cast skips every layer in `ignoreLayer`.
  explicit HitDetector(LayerMask ignoreLayer);

  /// The object the last successful cast hit: the object of the rigid body that carries the
  /// collider, or the collider's own object. A miss leaves it unchanged.
  Ref<GameObject> hitTransform;

  /// Casts 1000 units from `cam` through `castPosition` (pixels, origin bottom-left; z is
  /// ignored). True on a hit.
  bool CastRay(const Camera& cam, const glm::vec3& castPosition);

 private:
  bool isHit = false;
  LayerMask ignoreLayer;
};

}  // namespace ember::game
