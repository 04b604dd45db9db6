#pragma once
// The carrying of a food, apart from the food: the pointer rays that pick and slide it, and the
// search for the slot it lands in when let go (GrillFood::Pickup, Carry). The food keeps its
// flags and its slot; these read the scene and say what they found.
#include <glm/glm.hpp>

#include "engine/core/layer_mask.h"
#include "game/core/vocabulary.h"

namespace ember {
class Camera;
struct RaycastHit;
}  // namespace ember

namespace ember::game {
class FoodPlacementPoint;
}  // namespace ember::game

namespace ember::game::food_carry {

/// The carry ray passes this many pixels above the touch point, so that the finger does not
/// hide the food it drags. The pick ray goes through the touch point itself: a press on the
/// edge of a thin food picks that food.
inline constexpr float kPointerLift = 10.0f;

/// The ray from `cam` through the pointer lifted by `lift` pixels, against `mask`; false
/// without a camera.
bool castPointerRay(const Camera* cam, LayerMask mask, float lift, RaycastHit& hit);

/// What a carried food found under and around itself.
struct Landing {
  /// The slot it now lands in; null when it keeps the one it has.
  FoodPlacementPoint* slot = nullptr;
  /// Over a taken board slot with no free one, the food not being on the board itself.
  bool overFullBoard = false;
};

/// Where a food of `kind` at `at`, now holding `own`, lands: the slot under it if that takes
/// it, else a plate or grill slot close by, else on the board the nearest free board slot.
/// Over its own slot it keeps that slot.
Landing landingSlot(const glm::vec3& at, const FoodPlacementPoint* own, LayerMask detectionMask, FoodType kind);

}  // namespace ember::game::food_carry
