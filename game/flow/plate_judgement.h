#pragma once
// The judgement of a served plate against the level's order, without a scene: the verdict,
// the stars and the debug lines that explain them. The routine that runs it at the end of a
// level (LevelManager::endGameRoutine) writes the lines and acts the verdict out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/so_recepie.h"
#include "game/core/vocabulary.h"

namespace ember::game {

/// What the judgement reads of a plate.
struct ServedPlate {
  /// The doneness of each main food, in the order of the plate's points.
  std::vector<CookStatus> mainFoods;
  /// The kind of every food on the plate, main and side, repeats kept.
  std::vector<FoodType> foodTypes;
};

struct PlateJudgement {
  EndGameFeedback verdict = EndGameFeedback::none;
  int32_t starCount = 1;  ///< 1 to 3
  /// What was found, in order; written before the customer reacts.
  std::vector<std::string> lines;
  /// "Final result is :" and the verdict's name; written once the customer reacts.
  std::string resultLine;
  /// The doneness of the main food that decided the verdict (a raw one, else one that is not
  /// as ordered, else the first), for the end screen to name; none without a main food.
  std::optional<CookStatus> servedDoneness;
};

/// The stars a final verdict earns: three for none, two when only the sides are wrong.
constexpr int32_t starsFor(EndGameFeedback verdict) {
  switch (verdict) {
    case EndGameFeedback::none: return 3;
    case EndGameFeedback::missingSideFood:
    case EndGameFeedback::wrongCookedFood: return 2;
    default: return 1;
  }
}

/// The main foods decide first (none, raw, wrong doneness); only when they are right do the
/// kinds, compared as sorted lists, decide between all correct, a missing and a wrong side.
PlateJudgement judgePlate(const ServedPlate& plate, const SO_Recepie& order);

}  // namespace ember::game
