#pragma once
// The refill and unlock controls of the in-game overlay carry one of these to write their cost.
// While the player's money is below the cost the control looks dimmed, and a press on it says,
// on its note label, how much is missing (the press still reaches the control's bound action,
// which refuses it).
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace ember::game {

class UIButtonController : public Component {
 public:
  /// The control's cost label.
  Ref<Text> costText;
  /// Shown for a moment when a press cannot be paid; optional.
  Ref<Text> noteText;

  void awake() override;
  void update() override;

  /// Shows `cost` in decimal on `costText`; nothing happens when the label is not set.
  void SetCost(int32_t cost);
  /// The player has at least the cost written last (true without a GameManager).
  bool affordable() const;

 private:
  void pressed();
  Routine hideNoteLater();

  int32_t cost_ = 0;
  /// The control's authored colour, shown while it can be paid.
  glm::vec4 color_{1.0f};
  RoutineHandle noteRoutine_;
};

}  // namespace ember::game
