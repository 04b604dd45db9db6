/*
 * Turns cooking time into a side's doneness and two sides into one class, keeping no state between
 * calls.
 */
#include "game/kitchen/food_doneness.h"

#include <algorithm>

#include "game/kitchen/cook_thresholds.h"

namespace ember::game::food_doneness {

float cooked(float amount, float speed, float seconds) { return std::clamp(amount + speed * seconds, 0.0f, 1.0f); }

CookStatus classify(float front, float back, CookStatus previous) {
  using namespace cook_thresholds;
  const float f = front;
  const float b = back;
  // Tested first, so one raw side outweighs a burnt one: 0.05 and 0.9 give notCooked.
  if (f < rareFrom || b < rareFrom) return CookStatus::notCooked;
  if (f < mediumFrom && b < mediumFrom) return CookStatus::rare;
  if (f >= mediumFrom && f <= wellDoneAbove && b >= mediumFrom && b <= wellDoneAbove) return CookStatus::medium;
  if (f > wellDoneAbove || b > wellDoneAbove) return CookStatus::wellDone;
  // Left for one rare and one medium side: 0.2 and 0.5 keep the class held before.
  return previous;
}

}  // namespace ember::game::food_doneness
