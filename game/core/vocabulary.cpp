/*
 * Gives the spelling of an enumeration value by using its number as an index into a fixed table.
 * Overloads choose the table from the argument's type, and one shared lookup does the range check.
 */
#include "game/core/vocabulary.h"

#include <array>

namespace ember::game {
namespace {

// N is deduced from the table, so the bound follows the number of entries without a separate
// constant.
template <size_t N, class E>
std::string_view nameIn(const std::array<std::string_view, N>& names, E value) {
  const auto index = static_cast<int32_t>(value);
  // Any number can be cast to an enumeration, so both ends are checked: with nine food names, 8
  // gives "onion" while 9 and -1 give an empty view.
  if (index < 0 || static_cast<size_t>(index) >= N) return {};
  return names[static_cast<size_t>(index)];
}

// Position is meaning: chicken is 5, so its name must stand at index 5. An entry put in the middle
// would shift the names after it.
constexpr std::array<std::string_view, 9> kFoodTypes = {
    "none", "meat", "fish", "sausage", "spoiledMeat", "chicken", "pepper", "eggplant", "onion"};
constexpr std::array<std::string_view, 4> kCookStatuses = {"notCooked", "rare", "medium", "wellDone"};
constexpr std::array<std::string_view, 3> kFoodCategories = {"none", "mainFood", "sideFood"};
constexpr std::array<std::string_view, 5> kSurfaces = {"none", "wood", "grill", "plate", "fridgeBox"};
constexpr std::array<std::string_view, 4> kPositionTypes = {"none", "startPosition", "foodPosition",
                                                            "outofScenePosition"};
constexpr std::array<std::string_view, 6> kFeedbacks = {"none",           "noMainFood",      "notCookedMainFood",
                                                        "wrongCookedMainFood", "missingSideFood", "wrongCookedFood"};
// These names start with a capital, "None" included, unlike those in the other tables.
constexpr std::array<std::string_view, 4> kCameraStates = {"None", "GrillPrepCam", "ProductPickCam", "CookingCam"};

}  // namespace

// The returned views point at string literals, so callers may keep them without copying.
std::string_view valueName(FoodType value) { return nameIn(kFoodTypes, value); }
std::string_view valueName(CookStatus value) { return nameIn(kCookStatuses, value); }
std::string_view valueName(FoodCategory value) { return nameIn(kFoodCategories, value); }
std::string_view valueName(PlacementSurface value) { return nameIn(kSurfaces, value); }
std::string_view valueName(PositionType value) { return nameIn(kPositionTypes, value); }
std::string_view valueName(EndGameFeedback value) { return nameIn(kFeedbacks, value); }
std::string_view valueName(CameraState value) { return nameIn(kCameraStates, value); }

}  // namespace ember::game
