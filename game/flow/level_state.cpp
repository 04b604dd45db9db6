#include "game/flow/level_state.h"

#include <array>

namespace ember::game {

std::string_view valueName(LevelState value) {
  static constexpr std::array<std::string_view, 13> kNames = {
      "None",          "GrillPrepCamTransitionState", "ExtinguishGrillState",     "CoalState",
      "FireWoodState", "MatchBoxState",               "FanState",                 "CustomerMoveState",
      "ProductPickCamTransition", "ProductPickState", "CookCamTransitionState",   "CookAndServeState",
      "CookAndServeCompleteState"};
  const auto index = static_cast<int32_t>(value);
  if (index < 0 || static_cast<size_t>(index) >= kNames.size()) return {};
  return kNames[static_cast<size_t>(index)];
}

}  // namespace ember::game
