#pragma once
// The customer's plate: an ordered list of slots, read for serving and judgement.
#include <vector>

#include "engine/scene/component.h"
#include "game/core/vocabulary.h"

namespace ember::game {

class FoodPlacementPoint;
class GrillFood;

class Plate : public Component {
 public:
  std::vector<Ref<FoodPlacementPoint>> placementPoints;

  /// The main foods on the plate, in slot order.
  std::vector<GrillFood*> GetFoodsOnPlate() const;
  /// The kind of every food on the plate, main and side, in slot order, repeats kept.
  std::vector<FoodType> GetFoodTypesOnPlate() const;
  /// Empties every slot, destroying the served foods.
  void ClearPlate();
};

}  // namespace ember::game
