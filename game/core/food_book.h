#pragma once
// The records of the foods a kitchen sells, one per kind, for whatever needs to know a kind by
// more than its number: the order panel says it in words, the bot tells mains from sides.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/food_record.h"

namespace ember::game {

class FoodBook : public Component {
 public:
  std::vector<std::shared_ptr<const FoodRecord>> foods;

  /// The record of `kind`; null when the kitchen has none.
  const FoodRecord* find(FoodType kind) const;
  /// How the player says `kind`: its record's words, "Food" when it has no record.
  std::string_view words(FoodType kind) const;
  /// Whether `kind` is eaten beside the main food; false when it has no record.
  bool isSide(FoodType kind) const;
};

}  // namespace ember::game
