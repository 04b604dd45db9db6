#include "game/ui/doneness_focus.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "game/kitchen/cook_slider.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"

namespace ember::game {

namespace {
/// On the grill, or held after it has been on it.
bool spokenOf(const GrillFood& food) { return food.isOnGrill || food.isPicked; }
}  // namespace

void DonenessFocus::focusOn(GrillFood& food) {
  const Ref<GrillFood> ref(&food);
  changed_.erase(std::remove(changed_.begin(), changed_.end(), ref), changed_.end());
  changed_.push_back(ref);
}

void DonenessFocus::update() {
  const Grill* grill = grillManager.get();
  for (const GrillSides::Lying& lying : grillSides_.look(grill ? grill->currentGrid.get() : nullptr))
    if (lying.laid || lying.turned) focusOn(*lying.food);
  changed_.erase(std::remove_if(changed_.begin(), changed_.end(),
                                [](const Ref<GrillFood>& ref) { return !ref || !spokenOf(*ref); }),
                 changed_.end());

  const Ref<GrillFood> wanted = changed_.empty() ? Ref<GrillFood>() : changed_.back();
  if (wanted != focused_) {
    if (const GrillFood* old = focused_.get())
      if (const CookSlider* bar = old->cookSlider.get())
        if (GameObject* mark = bar->focusMark.get()) mark->setActive(false);
    focused_ = wanted;
  }
  if (const GrillFood* food = focused_.get())
    if (const CookSlider* bar = food->cookSlider.get())
      if (GameObject* mark = bar->focusMark.get(); mark && !mark->activeSelf()) mark->setActive(true);
  if (CookSlider* words = readout.get()) words->food = focused_;
  if (GameObject* shown = panel.get(); shown && shown->activeSelf() != bool(focused_)) shown->setActive(bool(focused_));
}

}  // namespace ember::game
