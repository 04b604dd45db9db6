#pragma once
// The firewood station: the player takes one stick at a time. A press on the station's own
// collider (the pick area) lifts the next unplaced stick onto its path, moving the held
// pointer vertically pushes it along, releasing early sends it back to the pile. When every
// stick is placed the station switches itself off and raises IsAllWoodsPlaced.
// ResetFireWoodsForReFire returns every stick to the pile for a fresh fire.
#include <optional>
#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "game/input/hit_detector.h"

namespace ember::game {

class FireWood;

class FireWoodManager : public Component {
 public:
  /// The sticks, in the order they are handed out.
  std::vector<Ref<FireWood>> fireWoods;

 protected:
  /// The stick being pushed; none between presses.
  Ref<FireWood> selectedFireWood;
  /// Built before the first frame with ignoreLayer.
  std::optional<HitDetector> hitDetector;

 public:
  /// Layers the pick ray passes through.
  LayerMask ignoreLayer;

 protected:
  RoutineHandle inputRoutine;
  Ref<Camera> cam;
  /// The pick area: the collider on the station's own object.
  Ref<Collider> objectCollider;
  bool isAllWoodsPlaced = false;

 public:
  void start() override;

  bool IsAllWoodsPlaced() const { return isAllWoodsPlaced; }
  /// The stick being pushed now; null between presses.
  const FireWood* pushedFireWood() const;
  /// Switches the pick area on and starts listening for presses.
  void EnableWoodPicking();
  /// Stops listening; the pick area is left as it is. Kept for the game's vocabulary: no game code calls it.
  void DisableWoodPicking();
  /// Ends the station once every stick is placed.
  void CheckIfAllWoodsPlaced();
  /// Clears IsAllWoodsPlaced and sends every stick back to the pile after `delay` seconds.
  void ResetFireWoodsForReFire(float delay);
  /// True when no stick counts as placed.
  bool isAllWoodsResetted() const;

 private:
  Routine inputListener();
  void PickWood();
  /// The press hit the pick area (the station's own object) first.
  bool pressHitsPickArea();
};

}  // namespace ember::game
