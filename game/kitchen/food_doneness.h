#pragma once
// The cooking of a food, apart from the food: how a side gains doneness in a frame, and the
// class of the whole food from its two sides (GrillFood::SetCookStatus). Pure functions of
// numbers, so that the rules read on their own and tests pin them without a scene.
#include "game/core/vocabulary.h"

namespace ember::game::food_doneness {

/// A side's amount after `seconds` of cooking at `speed` per second, within [0, 1].
float cooked(float amount, float speed, float seconds);

/// The class of a food with these two sides, the first rule that applies: a side under
/// rare is raw; both rare is rare; both medium is medium; a side past medium is well done.
/// Mixed bands keep `previous`, so the class depends on the order the sides cooked.
CookStatus classify(float front, float back, CookStatus previous);

}  // namespace ember::game::food_doneness
