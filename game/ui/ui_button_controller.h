#pragma once
// The refill and unlock controls of the in-game overlay carry one of these to write their cost.
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace ember::game {

class UIButtonController : public Component {
 public:
  /// The control's cost label.
  Ref<Text> costText;

  /// Shows `cost` in decimal on `costText`; nothing happens when the label is not set.
  void SetCost(int32_t cost);
};

}  // namespace ember::game
