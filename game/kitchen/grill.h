#pragma once
// The grill: its grid, and the fire and smoke effects switched by active flags. The fire
// crackles while it burns.
#include <string>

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
  /// Fire shown and heard, smoke hidden.
  void startFire();
  /// Fire hidden and its sound faded out, smoke shown.
  void stopFire();
  void RemoveFoodsOnGrill();
  bool IsGrillEmpty();

 private:
  std::string fireSoundKey() const;
};

}  // namespace ember::game
