#pragma once
// The doneness in words a player can read on a phone. The bar above each food on the grill is
// small (the slots stand close); a readout on the screen, a CookSlider of its own at a readable
// size, speaks of one food: the one last laid on the grill or turned over, while it is on the
// grill or held. When that one leaves, it speaks of the one changed before it that is still
// there; with no food on the grill it is hidden. The bar of the food it speaks of shows its
// focus mark. It watches the grill and never changes a food.
#include <vector>

#include "engine/scene/component.h"
#include "game/kitchen/cook_slider.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_sides.h"

namespace ember::game {

class DonenessFocus : public Component {
 public:
  Ref<Grill> grillManager;
  /// The readout: its `food` is set to the food spoken of.
  Ref<CookSlider> readout;
  /// Shown while the readout speaks of a food.
  Ref<GameObject> panel;

  void update() override;

  /// The food spoken of; null when none.
  const GrillFood* focused() const { return focused_.get(); }
  /// Speaks of `food` from now on, as if it had just been turned.
  void focusOn(GrillFood& food);

 private:
  /// What was just laid on the grill or turned there.
  GrillSides grillSides_;
  /// The foods changed, the last changed last.
  std::vector<Ref<GrillFood>> changed_;
  Ref<GrillFood> focused_;
};

}  // namespace ember::game
