#include "engine/ui/button.h"

#include "engine/audio/audio.h"
#include "engine/input/input.h"

namespace ember {

void Button::update() {
  const glm::vec2 pointer = Input::pointerPosition();
  if (Input::pointerDown()) pressed_ = interactable && containsScreenPoint(pointer);
  if (!Input::pointerUp()) return;
  const bool clicked = pressed_ && interactable && containsScreenPoint(pointer);
  pressed_ = false;
  if (!clicked) return;
  if (!clickSound.empty()) Audio::play(clickSound);
  // A handler may change the list (or deactivate this button): call a copy.
  const auto handlers = onClick;
  const auto bindings = onClickBindings;
  for (const auto& handler : handlers)
    if (handler) handler();
  for (const Binding& binding : bindings) binding.invoke();
}

}  // namespace ember
