#pragma once
// A control that calls its onClick handlers, in order, when the primary button is pressed
// inside its rect and released inside it again, both while the button is interactable and
// active. It tests its own rect in update(); other elements over it do not block it. It is
// seen by Ui::pointerOverUI() through the Image on its object, not by itself.
#include <functional>
#include <vector>

#include "engine/ui/ui_element.h"

namespace ember {

class Button : public UiElement {
 public:
  bool interactable = true;
  /// Filled by the scene loader from the authored bindings, or by code.
  std::vector<std::function<void()>> onClick;

  /// A press that began inside is still held.
  bool pressed() const { return pressed_; }

  void update() override;
  void onDisable() override { pressed_ = false; }

 protected:
  std::string_view elementName() const override { return "Button"; }

 private:
  bool pressed_ = false;
};

}  // namespace ember
