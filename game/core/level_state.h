#pragma once
// The twelve states a level goes through, plus None before the first StartLevel, and what
// each state is for: the station it hands the level to and whether it waits for the player.
// The level flow's state machine runs the states; the hints, the bot and the benchmarks ask
// purposeOf() what a state is for rather than comparing states, so a state added to the road
// is played and hinted by what it is for.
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

/// Where a level state has the level: the station whose task it runs or waits for.
enum class LevelStation : int32_t {
  levelStart,  ///< the level-start view, before StartLevel
  camera,      ///< a camera move between stations
  grill,       ///< the grill and its grid: opening for a renewal, cooking and serving
  pouch,
  fireWood,
  matchBox,
  hand,
  customer,   ///< the customer's walk to the serving point
  fridge,
  endScreen,  ///< the judgement and the end-of-level screen
};

struct LevelStatePurpose {
  LevelState state;
  LevelStation station;
  /// The state ends by the player's doing (a gesture, a control); otherwise by the game alone.
  bool waitsForPlayer;
};

/// One entry per state, in the order of the road of a level.
inline constexpr auto levelStatePurposes = std::to_array<LevelStatePurpose>({
    {LevelState::None, LevelStation::levelStart, true},
    {LevelState::GrillPrepCamTransitionState, LevelStation::camera, false},
    {LevelState::ExtinguishGrillState, LevelStation::grill, false},
    {LevelState::CoalState, LevelStation::pouch, true},
    {LevelState::FireWoodState, LevelStation::fireWood, true},
    {LevelState::MatchBoxState, LevelStation::matchBox, true},
    {LevelState::FanState, LevelStation::hand, true},
    {LevelState::CustomerMoveState, LevelStation::customer, false},
    {LevelState::ProductPickCamTransition, LevelStation::camera, false},
    {LevelState::ProductPickState, LevelStation::fridge, true},
    {LevelState::CookCamTransitionState, LevelStation::camera, false},
    {LevelState::CookAndServeState, LevelStation::grill, true},
    {LevelState::CookAndServeCompleteState, LevelStation::endScreen, true},
});
static_assert([] {
  if (levelStatePurposes.size() != levelStateNames.size()) return false;
  for (size_t i = 0; i < levelStatePurposes.size(); ++i)
    if (levelStatePurposes[i].state != levelStateNames[i].value) return false;
  return true;
}(), "levelStatePurposes lists every LevelState once, in the order of levelStateNames");

/// What `state` is for; a number outside the enumeration is None's purpose.
constexpr const LevelStatePurpose& purposeOf(LevelState state) {
  for (const LevelStatePurpose& purpose : levelStatePurposes)
    if (purpose.state == state) return purpose;
  return levelStatePurposes[0];
}

/// The player is at work at `station` in this state: the state waits for the player there.
constexpr bool playerWorksAt(LevelState state, LevelStation station) {
  const LevelStatePurpose& purpose = purposeOf(state);
  return purpose.waitsForPlayer && purpose.station == station;
}

}  // namespace ember::game
