#pragma once
// The twelve states a level goes through, plus None before the first StartLevel.
#include <cstdint>
#include <string_view>

namespace ember::game {

enum class LevelState : int32_t {
  None = 0,
  GrillPrepCamTransitionState = 1,
  ExtinguishGrillState = 2,
  CoalState = 3,
  FireWoodState = 4,
  MatchBoxState = 5,
  FanState = 6,
  CustomerMoveState = 7,
  ProductPickCamTransition = 8,
  ProductPickState = 9,
  CookCamTransitionState = 10,
  CookAndServeState = 11,
  CookAndServeCompleteState = 12,
};

/// The state's name as spelled in data and logs; "" for a number outside the enumeration.
std::string_view valueName(LevelState value);

}  // namespace ember::game
