#pragma once
// What the game reads of one food's record (assets/records/foods/KIND.json, written by the
// authoring from tools/authoring/foods/KIND.json, the food's one home): its kind, whether it is
// a main food or a side, and how the player says it.
#include <string>

#include "game/core/vocabulary.h"

namespace ember::game {

struct FoodRecord {
  FoodType foodType = FoodType::none;
  FoodCategory foodCategory = FoodCategory::none;
  /// The food as the player says it: "Steak".
  std::string words;
};

}  // namespace ember::game
