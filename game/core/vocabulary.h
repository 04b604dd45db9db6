#pragma once
// The words the game speaks in: kinds of food, doneness, categories, drop surfaces, customer
// targets, verdicts and camera stations. The numbers are stored in authored data (orders,
// placement points, foods, the level list), so they never change; valueName() gives the name
// each value is written as in data and in the log.
#include <cstdint>
#include <string_view>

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

enum class CookStatus : int32_t { notCooked = 0, rare = 1, medium = 2, wellDone = 3 };

enum class FoodCategory : int32_t { none = 0, mainFood = 1, sideFood = 2 };

enum class PlacementSurface : int32_t { none = 0, wood = 1, grill = 2, plate = 3, fridgeBox = 4 };

enum class PositionType : int32_t { none = 0, startPosition = 1, foodPosition = 2, outofScenePosition = 3 };

/// The verdict on a served plate; its value name is written to the log by the judgement.
enum class EndGameFeedback : int32_t {
  none = 0,
  noMainFood = 1,
  notCookedMainFood = 2,
  wrongCookedMainFood = 3,
  missingSideFood = 4,
  wrongCookedFood = 5,
};

enum class CameraState : int32_t { None = 0, GrillPrepCam = 1, ProductPickCam = 2, CookingCam = 3 };

/// The value's name as spelled in data and logs; "" for a number outside the enumeration.
std::string_view valueName(FoodType value);
std::string_view valueName(CookStatus value);
std::string_view valueName(FoodCategory value);
std::string_view valueName(PlacementSurface value);
std::string_view valueName(PositionType value);
std::string_view valueName(EndGameFeedback value);
std::string_view valueName(CameraState value);

}  // namespace ember::game
