#pragma once
// A movement target of a station; the owner's movement says how the speed is applied.
#include "engine/scene/game_object.h"

namespace ember::game {

struct WayPoint {
  /// The node whose local position (for some owners also rotation) is the target.
  Ref<GameObject> pointTransform;
  float moveSpeed = 0.0f;
};

}  // namespace ember::game
