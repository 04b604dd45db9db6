#pragma once
// The twelve states a level goes through, plus None before the first StartLevel.
#include <cstdint>
#include <string_view>

#include "engine/core/enum_names.h"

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
inline constexpr auto levelStateNames = std::to_array<EnumName<LevelState>>({
    {LevelState::None, "None"},
    {LevelState::GrillPrepCamTransitionState, "GrillPrepCamTransitionState"},
    {LevelState::ExtinguishGrillState, "ExtinguishGrillState"},
    {LevelState::CoalState, "CoalState"},
    {LevelState::FireWoodState, "FireWoodState"},
    {LevelState::MatchBoxState, "MatchBoxState"},
    {LevelState::FanState, "FanState"},
    {LevelState::CustomerMoveState, "CustomerMoveState"},
    {LevelState::ProductPickCamTransition, "ProductPickCamTransition"},
    {LevelState::ProductPickState, "ProductPickState"},
    {LevelState::CookCamTransitionState, "CookCamTransitionState"},
    {LevelState::CookAndServeState, "CookAndServeState"},
    {LevelState::CookAndServeCompleteState, "CookAndServeCompleteState"},
});
static_assert(listsEveryValueInOrder(levelStateNames));

/// The state's name as spelled in the trace and the bot's messages; "" for a number outside
/// the enumeration.
constexpr std::string_view valueName(LevelState value) { return nameIn(levelStateNames, value); }

}  // namespace ember::game
