#pragma once
// What the bot means to serve in one level: the products it takes from the fridge and how it
// cooks the main foods. A perfect plan follows the order; a sloppy one carries one mistake.
#include <vector>

#include "game/core/so_recepie.h"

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

  /// The doneness one side is cooked to before the food is turned or served: the middle of
  /// the band (a well-done side well past 0.66).
  float sideTarget() const;
};

/// Kinds that are eaten beside the main food, for choosing a wrong one.
bool isSideKind(game::FoodType kind);

/// The plan for `order` with `mistake` applied. `spareSideKind` is a side kind the fridge
/// offers that the order does not list (none when there is none); a mistake that cannot be
/// made with this order falls back to another that can.
PlatePlan makePlan(const game::SO_Recepie& order, Mistake mistake, game::FoodType spareSideKind);

}  // namespace ember::app
