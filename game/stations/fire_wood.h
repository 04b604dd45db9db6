#pragma once
// One firewood stick, pushed from the pile along its path onto the grill. This holds the
// placed flag the station counts and the return to the pile.
#include "engine/scene/component.h"

namespace ember::game {

class FireWood : public Component {
 public:
  /// The stick lies on the grill.
  bool isPlaced = false;

  /// Back in the pile, not placed.
  void Reset();
  /// After `startDelay` seconds the stick returns to the pile.
  void ReuseFirewood(float startDelay);

 private:
  friend class FireWoodManager;
  Routine scaleDownFireWood(float startDelay);
};

}  // namespace ember::game
