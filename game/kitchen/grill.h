#pragma once
// The grill: its grid, and the fire and smoke effects switched by active flags.
#include "engine/scene/component.h"

namespace ember::game {

class Grid;

class Grill : public Component {
 public:
  Ref<Grid> currentGrid;
  Ref<GameObject> fireParticlesParent;
  Ref<GameObject> smokeParticlesParent;

  void OpenGrillGrid();
  void CloseGrillGrid();
  /// Fire shown, smoke hidden.
  void startFire();
  /// Fire hidden, smoke shown.
  void stopFire();
  void RemoveFoodsOnGrill();
  bool IsGrillEmpty();
};

}  // namespace ember::game
