#pragma once
// The words the game speaks in: kinds of food, doneness, categories, drop surfaces, customer
// targets, verdicts and camera stations. The numbers are stored in authored data (orders,
// placement points, foods, the level list), so they never change. Each enumeration's names
// table is the one spelling of its values: the registry reads data by it, valueName() writes
// the log by it.
#include <cstdint>
#include <string_view>

#include "engine/core/enum_names.h"

namespace ember::game {

enum class FoodType : int32_t {
  none = 0,  ///< on a placement point: accepts any kind
  meat = 1,
  fish = 2,
  sausage = 3,
  spoiledMeat = 4,
  chicken = 5,
  pepper = 6,
  eggplant = 7,
  onion = 8,
};
inline constexpr auto foodTypeNames = std::to_array<EnumName<FoodType>>({
    {FoodType::none, "none"},
    {FoodType::meat, "meat"},
    {FoodType::fish, "fish"},
    {FoodType::sausage, "sausage"},
    {FoodType::spoiledMeat, "spoiledMeat"},
    {FoodType::chicken, "chicken"},
    {FoodType::pepper, "pepper"},
    {FoodType::eggplant, "eggplant"},
    {FoodType::onion, "onion"},
});
static_assert(listsEveryValueInOrder(foodTypeNames));

enum class CookStatus : int32_t { notCooked = 0, rare = 1, medium = 2, wellDone = 3 };
inline constexpr auto cookStatusNames = std::to_array<EnumName<CookStatus>>({
    {CookStatus::notCooked, "notCooked"},
    {CookStatus::rare, "rare"},
    {CookStatus::medium, "medium"},
    {CookStatus::wellDone, "wellDone"},
});
static_assert(listsEveryValueInOrder(cookStatusNames));

enum class FoodCategory : int32_t { none = 0, mainFood = 1, sideFood = 2 };
inline constexpr auto foodCategoryNames = std::to_array<EnumName<FoodCategory>>({
    {FoodCategory::none, "none"},
    {FoodCategory::mainFood, "mainFood"},
    {FoodCategory::sideFood, "sideFood"},
});
static_assert(listsEveryValueInOrder(foodCategoryNames));

enum class PlacementSurface : int32_t { none = 0, wood = 1, grill = 2, plate = 3, fridgeBox = 4 };
inline constexpr auto placementSurfaceNames = std::to_array<EnumName<PlacementSurface>>({
    {PlacementSurface::none, "none"},
    {PlacementSurface::wood, "wood"},
    {PlacementSurface::grill, "grill"},
    {PlacementSurface::plate, "plate"},
    {PlacementSurface::fridgeBox, "fridgeBox"},
});
static_assert(listsEveryValueInOrder(placementSurfaceNames));

enum class PositionType : int32_t { none = 0, startPosition = 1, foodPosition = 2, outofScenePosition = 3 };
inline constexpr auto positionTypeNames = std::to_array<EnumName<PositionType>>({
    {PositionType::none, "none"},
    {PositionType::startPosition, "startPosition"},
    {PositionType::foodPosition, "foodPosition"},
    {PositionType::outofScenePosition, "outofScenePosition"},
});
static_assert(listsEveryValueInOrder(positionTypeNames));

/// The verdict on a served plate; its value name is written to the log by the judgement.
enum class EndGameFeedback : int32_t {
  none = 0,
  noMainFood = 1,
  notCookedMainFood = 2,
  wrongCookedMainFood = 3,
  missingSideFood = 4,
  wrongCookedFood = 5,
};
inline constexpr auto endGameFeedbackNames = std::to_array<EnumName<EndGameFeedback>>({
    {EndGameFeedback::none, "none"},
    {EndGameFeedback::noMainFood, "noMainFood"},
    {EndGameFeedback::notCookedMainFood, "notCookedMainFood"},
    {EndGameFeedback::wrongCookedMainFood, "wrongCookedMainFood"},
    {EndGameFeedback::missingSideFood, "missingSideFood"},
    {EndGameFeedback::wrongCookedFood, "wrongCookedFood"},
});
static_assert(listsEveryValueInOrder(endGameFeedbackNames));

enum class CameraState : int32_t { None = 0, GrillPrepCam = 1, ProductPickCam = 2, CookingCam = 3 };
inline constexpr auto cameraStateNames = std::to_array<EnumName<CameraState>>({
    {CameraState::None, "None"},
    {CameraState::GrillPrepCam, "GrillPrepCam"},
    {CameraState::ProductPickCam, "ProductPickCam"},
    {CameraState::CookingCam, "CookingCam"},
});
static_assert(listsEveryValueInOrder(cameraStateNames));

/// The value's name as spelled in data and logs; "" for a number outside the enumeration.
constexpr std::string_view valueName(FoodType value) { return nameIn(foodTypeNames, value); }
constexpr std::string_view valueName(CookStatus value) { return nameIn(cookStatusNames, value); }
/// How a player says the doneness: "Raw", "Rare", "Medium", "Well done".
constexpr const char* donenessWord(CookStatus status) {
  switch (status) {
    case CookStatus::notCooked: return "Raw";
    case CookStatus::rare: return "Rare";
    case CookStatus::medium: return "Medium";
    case CookStatus::wellDone: return "Well done";
  }
  return "";
}
constexpr std::string_view valueName(FoodCategory value) { return nameIn(foodCategoryNames, value); }
constexpr std::string_view valueName(PlacementSurface value) { return nameIn(placementSurfaceNames, value); }
constexpr std::string_view valueName(PositionType value) { return nameIn(positionTypeNames, value); }
constexpr std::string_view valueName(EndGameFeedback value) { return nameIn(endGameFeedbackNames, value); }
constexpr std::string_view valueName(CameraState value) { return nameIn(cameraStateNames, value); }

}  // namespace ember::game
