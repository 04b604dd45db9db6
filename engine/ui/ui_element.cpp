#include "engine/ui/ui_element.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace ember {

bool UiElement::containsScreenPoint(const glm::vec2& point) const {
  const UiRect* r = rect();
  return r && r->containsScreenPoint(point);
}

void UiElement::start() {
  const std::string where = gameObject().path() + ": " + std::string(elementName());
  if (!rect())
    Log::error(where + " has no UiRect on its object; add a UiRect component to lay it out");
  else if (!rect()->canvas())
    Log::error(where + " is not under a Canvas; put it below an object with a Canvas component");
}

}  // namespace ember
