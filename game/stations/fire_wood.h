#pragma once
// One firewood stick. The component sits on the object that carries the stick's PathSpline
// (from the pile onto the grill); the stick body is its first child, with a Rigidbody and a
// collider. In the pile the body is frozen (kinematic, collider off); Pick lifts it onto its
// path, MoveWood pushes it along, and past three quarters of the path it is placed: physics
// on, it falls onto the grill. scaleDownFireWood shrinks it away and grows it back in the pile.
#include <glm/glm.hpp>

#include "engine/path/path_spline.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace ember::game {

class FireWood : public Component {
 public:
  /// The stick has passed three quarters of its path and lies on the grill under physics.
  bool isPlaced = false;
  /// Path distance per pixel of vertical pointer movement, per second of the frame.
  float moveSpeed = 1.0f;

 protected:
  Ref<GameObject> woodBase;
  /// The pile pose of woodBase (local).
  glm::vec3 baseStartPosition{0.0f};
  glm::vec3 baseStartEuler{0.0f};
  Ref<Rigidbody> rb;
  Ref<Collider> woodCollider;

 public:
  /// How the path treats distances beyond its ends while the stick is pushed.
  EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Stop;

 protected:
  Ref<PathSpline> woodPath;
  /// The stick's distance along its path while it is pushed.
  float t = 0.0f;

 public:
  void awake() override;
  void start() override;

  /// Pushes the stick `moveDelta` pixels' worth along its path; places it past 75 %.
  void MoveWood(float moveDelta);
  /// Lifts the stick onto its path at 40 %.
  void Pick();
  /// Shrinks the stick away after `startDelay` seconds and grows it back in the pile.
  /// Kept for the game's vocabulary: no game code calls it.
  void ReuseFirewood(float startDelay);
  /// Back in the pile pose, frozen, not placed; the scale is left as it is.
  void Reset();
  /// How far a picked stick has been pushed along its path towards where it counts as placed:
  /// 0 to 1, and 1 once placed.
  float pushedShare() const;

  /// The share of its path where Pick lays the stick, and the share past which it is placed.
  static constexpr float kPickedAt = 0.4f, kPlacedPast = 0.75f;
  /// The frame time a push is scaled by. The pointer's movement of a frame already grows with
  /// the frame's length, so scaling it by the frame's own time as well made a push of the same
  /// finger travel 8 times shorter at 7 frames a second and twice as long at 120; at 60 frames
  /// a second the two agree.
  static constexpr float kPushFrameSeconds = 1.0f / 60.0f;

 private:
  friend class FireWoodManager;
  void TogglePhysics(bool status);
  Routine scaleDownFireWood(float startDelay);
};

}  // namespace ember::game
