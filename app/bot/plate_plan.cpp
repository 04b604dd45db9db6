/*
 * Copies an order's foods and doneness into a plan, then bends that copy by at most one mistake.
 * makePlan first settles which mistake the order allows and only then edits the plan. sideTarget
 * later turns the planned doneness into a cooking value for one particular food.
 */
#include "app/bot/plate_plan.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "game/core/food_book.h"
#include "game/kitchen/cook_thresholds.h"
#include "game/kitchen/food_look.h"
#include "game/kitchen/grill_food.h"

namespace ember::app {

using game::CookStatus;
using game::FoodType;

float PlatePlan::sideTarget(const game::GrillFood& food) const {
  const auto* look = food.gameObject().getComponent<game::FoodLook>();
  // A food without a FoodLook names no charring point, so the top of the planned band stands in as
  // the limit.
  return game::cook_thresholds::aim(doneness, look ? look->charFrom : game::cook_thresholds::band(doneness).to);
}

PlatePlan makePlan(const game::SO_Recepie& order, Mistake mistake, FoodType spareSideKind,
                   const game::FoodBook* foods) {
  PlatePlan plan;
  plan.picks = order.foodType;
  plan.doneness = order.foodCookStatus;
  const auto side = std::find_if(plan.picks.begin(), plan.picks.end(),
                                 [foods](FoodType kind) { return foods && foods->isSide(kind); });
  // Without a side in the order, side is the end iterator, which the switch below must neither
  // erase nor write through.
  if ((mistake == Mistake::missingSideFood || mistake == Mistake::wrongSideFood) && side == plan.picks.end())
    mistake = Mistake::wrongDoneness;
  // Comes after the check above, so there is a side to leave out.
  if (mistake == Mistake::wrongSideFood && spareSideKind == FoodType::none) mistake = Mistake::missingSideFood;
  plan.mistake = mistake;
  switch (mistake) {
    case Mistake::none: break;
    case Mistake::sideUncooked: plan.turnOver = false; break;
    case Mistake::missingSideFood: plan.picks.erase(side); break;
    case Mistake::wrongSideFood: *side = spareSideKind; break;
    case Mistake::wrongDoneness:
      plan.doneness = plan.doneness == CookStatus::wellDone ? CookStatus::rare
                      : plan.doneness == CookStatus::rare   ? CookStatus::medium
                                                            : CookStatus::wellDone;
      break;
  }
  return plan;
}

}  // namespace ember::app
