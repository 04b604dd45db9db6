#pragma once
// The match that is struck and flies to the grill. This holds its two flags and its reset.
#include "engine/scene/component.h"

namespace ember::game {

class Match : public Component {
 public:
  /// The box has arrived; the next held touch strikes the match.
  bool isReadyToFire = false;
  /// The match has reached the grill and lit it.
  bool fireStarted = false;

  /// Back at rest; isReadyToFire is left as it is.
  void Reset();
};

}  // namespace ember::game
