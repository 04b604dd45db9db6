/*
 * Turns an order into what the bot will serve. The plan starts as a copy of the order's foods and
 * doneness, then one mistake is worked into it. A mistake the order has no room for is first
 * swapped for another, and the plan records the one really applied.
 */
#include "app/bot/plate_plan.h"

#include <algorithm>

namespace ember::app {

using game::CookStatus;
using game::FoodType;

float PlatePlan::sideTarget() const {
  switch (doneness) {
    case CookStatus::rare: return 0.22f;
    case CookStatus::medium: return 0.5f;
    default: return 0.8f;
  }
}

bool isSideKind(FoodType kind) {
  return kind == FoodType::pepper || kind == FoodType::eggplant || kind == FoodType::onion;
}

PlatePlan makePlan(const game::SO_Recepie& order, Mistake mistake, FoodType spareSideKind) {
  PlatePlan plan;
  plan.picks = order.foodType;
  plan.doneness = order.foodCookStatus;
  const auto side = std::find_if(plan.picks.begin(), plan.picks.end(), isSideKind);
  // Both side mistakes change the element at `side`, so an order without one must leave them here:
  // erasing or writing at end() is undefined.
  if ((mistake == Mistake::missingSideFood || mistake == Mistake::wrongSideFood) && side == plan.picks.end())
    mistake = Mistake::wrongDoneness;
  if (mistake == Mistake::wrongSideFood && spareSideKind == FoodType::none) mistake = Mistake::missingSideFood;
  plan.mistake = mistake;
  switch (mistake) {
    case Mistake::none: break;
    case Mistake::sideUncooked: plan.turnOver = false; break;
    // Only the first side piece goes: an order with two onions keeps one.
    case Mistake::missingSideFood: plan.picks.erase(side); break;
    case Mistake::wrongSideFood: *side = spareSideKind; break;
    case Mistake::wrongDoneness:
      // Never the ordered band: wellDone gives rare, rare gives medium, medium gives wellDone.
      plan.doneness = plan.doneness == CookStatus::wellDone ? CookStatus::rare
                      : plan.doneness == CookStatus::rare   ? CookStatus::medium
                                                            : CookStatus::wellDone;
      break;
  }
  return plan;
}

}  // namespace ember::app
