#pragma once
// The hinged grill grid that swings open about its local z axis, and the grill slots on it.
#include <vector>

#include "engine/scene/component.h"

namespace ember::game {

class FoodPlacementPoint;

class Grid : public Component {
 public:
  /// Swing speed, degrees per second.
  float openCloseSpeed = 1.0f;
  std::vector<Ref<FoodPlacementPoint>> placementPoints;

  /// Starts the opening swing; returns at once.
  void Open();
  /// Starts the closing swing; returns at once.
  void Close();
  /// Empties every slot, destroying the foods on the grid.
  void RemoveFoodsOnGrid();
  /// True when no grid slot holds a food (by the slots' isEmpty flags).
  bool CheckIfGridEmpty();

 private:
  Routine openRoutine();
  Routine closeRoutine();
  void setSwingAngle(float degrees);

  bool isGridEmpty = false;
};

}  // namespace ember::game
