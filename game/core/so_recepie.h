#pragma once
// One customer's order, an authored asset shared by the level list, the fridge, the customer
// and the recipe panel. Read, never changed, at run time.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "game/core/vocabulary.h"

namespace ember::game {

struct SO_Recepie {
  /// Every piece the plate must hold, one entry per piece; the order carries no meaning.
  std::vector<FoodType> foodType;
  /// The doneness wanted for every main food.
  CookStatus foodCookStatus{};
  /// The order's picture, as an asset path.
  std::string recepieImage;
  Ref<GameObject> recepieTransform;
  Ref<GameObject> happinessTransform;
};

/// Orders are shared between their readers; the asset outlives every level that names it.
using RecepieRef = std::shared_ptr<const SO_Recepie>;

}  // namespace ember::game
