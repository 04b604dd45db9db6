#include "game/kitchen/grill_sides.h"

#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill_food.h"

namespace ember::game {

std::vector<GrillSides::Lying> GrillSides::look(const Grid* grid) {
  std::vector<Lying> lying;
  if (grid)
    for (const auto& slot : grid->placementPoints) {
      GrillFood* food = slot ? slot->food.get() : nullptr;
      if (!food || slot->isEmpty || !food->isOnGrill) continue;
      const auto last = last_.find(food->id().key());
      const bool seen = last != last_.end();
      lying.push_back({food, !seen || !last->second.lying,
                       seen && last->second.side != static_cast<int>(food->currentCookSide)});
    }
  // Compared with the last look above, then noted for the next one.
  std::erase_if(last_, [](const auto& entry) { return !entry.second.food; });
  for (auto& [key, last] : last_) last.lying = false;
  for (const Lying& l : lying)
    last_[l.food->id().key()] = {Ref<GrillFood>(l.food), true, static_cast<int>(l.food->currentCookSide)};
  return lying;
}

}  // namespace ember::game
