#include "game/kitchen/food_carry.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "game/kitchen/food_placement_point.h"

namespace ember::game::food_carry {

namespace {

constexpr float kPointerRayLength = 1000.0f;
/// The slot search starts this far above the food and looks this far down.
constexpr float kSlotRayRise = 1.0f;
constexpr float kSlotRayLength = 10.0f;
/// A carried food over no slot that will take it looks this far around itself for one on the
/// plate or the grill, so that a release on the dish's rim or between the bars lands.
constexpr float kSlotReach = 0.1f;
/// Over the board but between its slots, a food looks this far for a free board slot, so that
/// a release anywhere on the plank lands on it.
constexpr float kBoardEdgeReach = 0.3f;
/// Over a taken board slot, a food takes the nearest free one this far from it (the board's span).
constexpr float kBoardReach = 0.5f;

bool takes(const FoodPlacementPoint& slot, FoodType kind) {
  return slot.isEmpty && (slot.foodType == FoodType::none || slot.foodType == kind);
}

/// The nearest slot of the plate or the grill within kSlotReach of `at` that takes `kind`.
FoodPlacementPoint* nearbySlot(const glm::vec3& at, LayerMask mask, FoodType kind) {
  FoodPlacementPoint* best = nullptr;
  float bestDistance = 0.0f;
  for (Collider* collider : Physics::overlapSphere(at, kSlotReach, mask)) {
    auto* slot = collider->gameObject().getComponent<FoodPlacementPoint>();
    if (!slot || !takes(*slot, kind)) continue;
    if (slot->surface != PlacementSurface::plate && slot->surface != PlacementSurface::grill) continue;
    const float distance = glm::distance(slot->transform().position(), at);
    if (!best || distance < bestDistance) {
      best = slot;
      bestDistance = distance;
    }
  }
  return best;
}

/// The free board slot nearest to `at`, within `reach`, that takes `kind`.
FoodPlacementPoint* freeBoardSlot(const glm::vec3& at, float reach, LayerMask mask, FoodType kind) {
  FoodPlacementPoint* best = nullptr;
  float bestDistance = 0.0f;
  for (Collider* collider : Physics::overlapSphere(at, reach, mask)) {
    auto* slot = collider->gameObject().getComponent<FoodPlacementPoint>();
    if (!slot || slot->surface != PlacementSurface::wood || !takes(*slot, kind)) continue;
    const float distance = glm::distance(slot->transform().position(), at);
    if (!best || distance < bestDistance) {
      best = slot;
      bestDistance = distance;
    }
  }
  return best;
}

/// The slot straight below `at`, if the downward ray meets one.
FoodPlacementPoint* slotUnder(const glm::vec3& at, LayerMask mask) {
  RaycastHit hit;
  const glm::vec3 from = at + glm::vec3(0.0f, kSlotRayRise, 0.0f);
  if (!Physics::raycast(from, {0.0f, -1.0f, 0.0f}, kSlotRayLength, mask, hit) || !hit.transform) return nullptr;
  return hit.transform->gameObject().getComponent<FoodPlacementPoint>();
}

}  // namespace

bool castPointerRay(const Camera* cam, LayerMask mask, float lift, RaycastHit& hit) {
  if (!cam) return false;
  glm::vec3 point = Input::pointerPosition3();
  point.y += lift;
  return Physics::raycast(cam->screenPointToRay(point), kPointerRayLength, mask, hit);
}

Landing landingSlot(const glm::vec3& at, const FoodPlacementPoint* own, LayerMask detectionMask, FoodType kind) {
  FoodPlacementPoint* under = slotUnder(at, detectionMask);
  // Hovering over its own slot changes nothing (that slot is never empty).
  if (under && under == own) return {};
  FoodPlacementPoint* slot = under && takes(*under, kind) ? under : nullptr;
  if (!slot) slot = nearbySlot(at, detectionMask, kind);
  // On the board a taken slot or the plank between slots gives way to the nearest free slot.
  if (!slot && under && under->surface == PlacementSurface::wood)
    slot = freeBoardSlot(under->transform().position(), kBoardReach, detectionMask, kind);
  else if (!slot && !under)
    slot = freeBoardSlot(at, kBoardEdgeReach, detectionMask, kind);
  if (slot) return {slot, false};
  const bool overBoard = under && under->surface == PlacementSurface::wood;
  return {nullptr, overBoard && own && own->surface != PlacementSurface::wood};
}

}  // namespace ember::game::food_carry
