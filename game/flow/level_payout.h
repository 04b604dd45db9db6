#pragma once
// The money a level pays: the level's reward for three stars, 100 less for each missing star.
// No lower bound: a cheap level judged one star takes money from the player.
#include <cstdint>

namespace ember::game {

constexpr int32_t levelPayout(int32_t earnedMoney, int32_t starCount) { return earnedMoney + 100 * starCount - 300; }

}  // namespace ember::game
