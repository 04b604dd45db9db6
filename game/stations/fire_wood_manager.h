#pragma once
// The firewood station: the player pushes its sticks onto the grill one at a time. This holds
// the flags the level flow reads and the refire reset of every stick.
#include <vector>

#include "engine/scene/component.h"

namespace ember::game {

class FireWood;

class FireWoodManager : public Component {
 public:
  bool IsAllWoodsPlaced() const { return isAllWoodsPlaced; }
  /// Starts listening for the sticks being placed.
  void EnableWoodPicking();
  /// Ends the station once every stick is placed.
  void CheckIfAllWoodsPlaced();
  /// Clears the placed flag and sends every stick back to the pile after `delay` seconds.
  void ResetFireWoodsForReFire(float delay);
  /// True when no stick counts as placed.
  bool isAllWoodsResetted() const;

  /// The sticks, in the order they are handed out.
  std::vector<Ref<FireWood>> fireWoods;

 protected:
  bool isAllWoodsPlaced = false;

 private:
  Routine inputListener();

  RoutineHandle inputRoutine;
};

}  // namespace ember::game
