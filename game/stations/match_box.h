#pragma once
// The matchbox station: slides into view with its match, makes the match ready to strike,
// and slides out again leaving the burning match at the grill. Both moves are an
// ease-out-back of matchBoxBase's local position, paced by matchBoxTargetPoint.moveSpeed.
#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/core/way_point.h"

namespace ember::game {

class Match;

class MatchBox : public Component {
 public:
  /// The moving box; moved by local position.
  Ref<GameObject> matchBoxBase;
  Ref<Match> match;
  /// Rest position out of view (its point's local position).
  WayPoint matchBoxStartPoint;
  /// Position in view; its moveSpeed (moves per second) paces both moves of the box.
  WayPoint matchBoxTargetPoint;

 private:
  /// matchBoxBase's local position right after the first reset.
  glm::vec3 firstPos{0.0f};

 public:
  void start() override;

  /// The box slides in; on arrival the match is ready and `callback` runs once.
  void MoveInScene(std::function<void()> callback);
  /// The match stays where it is (at the grill) under the station's parent; the box slides out.
  void MoveOutScene();
  /// Box and match back to rest.
  void Reset();
  /// The match has reached the grill.
  bool IsMatchStartedFire() const;

 private:
  /// Starting a move ends the one under way, so that two never pull at the box.
  Routine MoveTargetPosition(glm::vec3 localPosition, std::function<void(bool)> isMoved);

  RoutineHandle move_;
};

}  // namespace ember::game
