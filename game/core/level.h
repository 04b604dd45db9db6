#pragma once
// One entry of the level list: the customer's order and the reward of a three-star result.
#include <cstdint>

#include "game/core/so_recepie.h"

namespace ember::game {

struct Level {
  RecepieRef levelRecepie;
  /// Reward of three stars; each missing star takes 100 off.
  int32_t earnedMoney = 0;
};

}  // namespace ember::game
