#include "game/kitchen/plate.h"

#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/grill_food.h"

namespace ember::game {

std::vector<GrillFood*> Plate::GetFoodsOnPlate() const {
  std::vector<GrillFood*> foods;
  for (const auto& point : placementPoints) {
    if (!point) continue;
    GrillFood* food = point->food.get();
    if (food && food->foodCategory == FoodCategory::mainFood) foods.push_back(food);
  }
  return foods;
}

std::vector<FoodType> Plate::GetFoodTypesOnPlate() const {
  std::vector<FoodType> types;
  for (const auto& point : placementPoints) {
    if (!point) continue;
    if (GrillFood* food = point->food.get()) types.push_back(food->foodType);
  }
  return types;
}

void Plate::ClearPlate() {
  for (const auto& point : placementPoints)
    if (point) point->ResetPlacementPoint();
}

}  // namespace ember::game
