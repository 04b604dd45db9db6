#include "game/flow/plate_judgement.h"

#include <algorithm>

namespace ember::game {

PlateJudgement judgePlate(const ServedPlate& plate, const SO_Recepie& order) {
  PlateJudgement out;
  const std::vector<CookStatus>& mains = plate.mainFoods;
  const CookStatus wanted = order.foodCookStatus;
  if (mains.empty()) {
    out.verdict = EndGameFeedback::noMainFood;
    out.lines.emplace_back("There is no main product on plate.");
  } else if (std::find(mains.begin(), mains.end(), CookStatus::notCooked) != mains.end()) {
    out.verdict = EndGameFeedback::notCookedMainFood;
    out.lines.emplace_back("Main products are not cooked.");
  } else if (std::any_of(mains.begin(), mains.end(), [wanted](CookStatus s) { return s != wanted; })) {
    out.verdict = EndGameFeedback::wrongCookedMainFood;
    out.lines.emplace_back("Main products are not cooked well.");
  } else {
    out.lines.emplace_back("Main products are well cooked.");
  }

  // The kinds are compared whatever the main foods gave; they only change a verdict of none.
  const bool sameCount = plate.foodTypes.size() == order.foodType.size();
  bool sameKinds = false;
  if (!sameCount) {
    out.lines.emplace_back("Missing side food.");
  } else {
    std::vector<FoodType> served = plate.foodTypes;
    std::vector<FoodType> ordered = order.foodType;
    std::sort(served.begin(), served.end());
    std::sort(ordered.begin(), ordered.end());
    sameKinds = served == ordered;
  }

  if (out.verdict == EndGameFeedback::none) {
    if (!sameCount) {
      out.verdict = EndGameFeedback::missingSideFood;
    } else if (!sameKinds) {
      out.verdict = EndGameFeedback::wrongCookedFood;
      out.lines.emplace_back("Side foods are not correct.");
    } else {
      out.lines.emplace_back("ALL foods are correct.");
    }
  }
  if (!mains.empty()) out.servedDoneness = mains.front();
  for (CookStatus s : mains)
    if (s == CookStatus::notCooked || (s != wanted && out.servedDoneness == wanted)) out.servedDoneness = s;
  out.starCount = starsFor(out.verdict);
  out.resultLine = "Final result is :" + std::string(valueName(out.verdict));
  return out;
}

}  // namespace ember::game
