#pragma once
// The fridge with its boxes of products. This holds the order the refill check compares with.
#include "engine/scene/component.h"
#include "game/core/so_recepie.h"

namespace ember::game {

class Fridge : public Component {
 public:
  /// The order of the current level; set by the level flow.
  RecepieRef currentRecepie;

  void SetRecepie(RecepieRef levelRecepie);
};

}  // namespace ember::game
