#pragma once
// A slot that holds at most one food: on the board, the grill, the plate or in a fridge box.
// A food registers itself with the slot it is created under; the code that creates it never
// writes the slot.
#include "engine/scene/component.h"
#include "game/core/vocabulary.h"

namespace ember::game {

class GrillFood;

class FoodPlacementPoint : public Component {
 public:
  bool isEmpty = false;
  PlacementSurface surface = PlacementSurface::none;
  /// The only kind accepted; none accepts every kind.
  FoodType foodType = FoodType::none;
  Ref<GrillFood> food;
  /// Its local rotation is the pose a food takes in this slot.
  Ref<GameObject> foodRotationGuide;

  /// Empties the slot and destroys its food's object, if that still exists.
  void ResetPlacementPoint();
  /// Switches off the input of the slot's food, if any.
  void DisableInputOnFood();
};

}  // namespace ember::game
