#pragma once
// What the bot means to serve in one level: the products it takes from the fridge and how it
// cooks the main foods. A perfect plan follows the order; a sloppy one carries one mistake.
#include <vector>

#include "game/core/so_recepie.h"

namespace ember::game {
class FoodBook;
class GrillFood;
}  // namespace ember::game

namespace ember::app {

enum class Mistake { none, sideUncooked, missingSideFood, wrongDoneness, wrongSideFood };

struct PlatePlan {
  Mistake mistake = Mistake::none;
  /// The products to put on the board, one entry per piece.
  std::vector<game::FoodType> picks;
  /// The band every main food is cooked to.
  game::CookStatus doneness = game::CookStatus::wellDone;
  /// Cook the second side after the first; false leaves one side raw.
  bool turnOver = true;

  /// The doneness a side of `food` is cooked to before it is turned or served: the middle of
  /// the planned band, or for well done as far as the food goes before its look chars.
  float sideTarget(const game::GrillFood& food) const;
};

/// The plan for `order` with `mistake` applied. `spareSideKind` is a side kind the fridge
/// offers that the order does not list (none when there is none); `foods` tells the order's
/// sides from its mains (with none, every kind counts as a main food). A mistake that cannot
/// be made with this order falls back to another that can.
PlatePlan makePlan(const game::SO_Recepie& order, Mistake mistake, game::FoodType spareSideKind,
                   const game::FoodBook* foods);

}  // namespace ember::app
