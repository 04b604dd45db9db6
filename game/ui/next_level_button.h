#pragma once
// A control that loads the next game scene in the cycle 1, 2, 3, 1, ...; it never goes back
// to the start-up scene (build index 0).
#include "engine/scene/component.h"

namespace ember::game {

class NextLevelButton : public Component {
 public:
  /// Bound to the control's press in the scene. The load happens at the end of the frame.
  void goNextLevel();
};

}  // namespace ember::game
