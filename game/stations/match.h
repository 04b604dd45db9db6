#pragma once
// The match in the matchbox: a held touch strikes it along the box (sparks, then a flame),
// it pauses and flies on a curve to the grill, where it reports fireStarted. Every way
// point is used through its point's local position, applied to matchBase's local position.
#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/core/way_point.h"

namespace ember::game {

class Match : public Component {
 public:
  /// The moving body; the way points lie in its parent's frame.
  Ref<GameObject> matchBase;
  WayPoint matchStartPoint;
  WayPoint matchLightningPoint;
  WayPoint matchStartFirePoint;
  /// Control point of the flight; its moveSpeed (passes per second) paces the flight.
  WayPoint matchCurveTopPoint;
  Ref<GameObject> fireSparks;
  Ref<GameObject> matchFire;

 private:
  glm::vec3 initialPosition{0.0f};
  Ref<GameObject> initialParent;
  /// Pointer position (pixels) at the last held frame while the match waited.
  glm::vec3 prevPos{0.0f};

 public:
  /// The box has arrived; a held touch that rises more than 3 px above the last one strikes.
  bool isReadyToFire = false;
  /// The match has reached the grill.
  bool fireStarted = false;

  void awake() override;
  void update() override;

  /// Back into the box at rest, flame out; isReadyToFire is left as it is.
  void Reset();

 private:
  Routine MoveTargetPosition();
  void CheckTimeForParticles(float t);

  RoutineHandle strike_;
};

}  // namespace ember::game
