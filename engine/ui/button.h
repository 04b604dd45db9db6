#pragma once
// A control that calls its onClick handlers, in order, when the primary button is pressed
// inside its rect and released inside it again, both while the button is interactable and
// active. It tests its own rect in update(); other elements over it do not block it. It is
// seen by Ui::pointerOverUI() through the Image on its object, not by itself. Like every
// update, it stands still while the engine is paused, unless worksWhilePaused is set.
// A click plays the clip named by clickSound (through Audio), before any handler runs.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/ui_element.h"

namespace ember {

class Button : public UiElement {
 public:
  bool interactable = true;
  /// Also answers in paused frames (a pause panel's controls); off for the game's controls,
  /// which stand still with the game.
  bool worksWhilePaused = false;
  /// The sound bank's clip for a click; empty: silent.
  std::string clickSound;
  /// Handlers added by code; they run first.
  std::vector<std::function<void()>> onClick;
  /// Methods bound in the scene file (authored as "onClick"); they run after the handlers.
  std::vector<Binding> onClickBindings;

  /// A press that began inside is still held.
  bool pressed() const { return pressed_; }

  void update() override;
  bool updatesWhilePaused() const override { return worksWhilePaused; }
  void onDisable() override { pressed_ = false; }

 protected:
  std::string_view elementName() const override { return "Button"; }

 private:
  bool pressed_ = false;
};

}  // namespace ember
