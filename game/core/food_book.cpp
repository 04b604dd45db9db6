/*
 * Looks foods up by a linear scan that skips null entries; words() and isSide() build on it and
 * supply defaults for unknown kinds.
 */
#include "game/core/food_book.h"

namespace ember::game {

const FoodRecord* FoodBook::find(FoodType kind) const {
  for (const auto& food : foods)
    if (food && food->foodType == kind) return food.get();
  return nullptr;
}

std::string_view FoodBook::words(FoodType kind) const {
  const FoodRecord* food = find(kind);
  // The view points into the record's own string, so it must not outlive that record.
  return food ? std::string_view(food->words) : std::string_view("Food");
}

bool FoodBook::isSide(FoodType kind) const {
  const FoodRecord* food = find(kind);
  return food && food->foodCategory == FoodCategory::sideFood;
}

}  // namespace ember::game
