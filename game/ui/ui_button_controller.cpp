#include "game/ui/ui_button_controller.h"

#include <string>

namespace ember::game {

void UIButtonController::SetCost(int32_t cost) {
  if (Text* label = costText.get()) label->text = std::to_string(cost);
}

}  // namespace ember::game
