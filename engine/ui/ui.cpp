#include "engine/ui/ui.h"

#include "engine/input/input.h"
#include "engine/loop/engine.h"

namespace ember {

bool Ui::pointerOverUI() { return isOverUI(Input::pointerPosition()); }

bool Ui::isOverUI(const glm::vec2& point) {
  Engine* engine = Engine::currentOrNull();
  if (!engine) return false;
  for (Component* c : engine->world().componentsOf<Graphic>()) {
    auto* graphic = static_cast<Graphic*>(c);
    if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
    if (graphic->gameObject().destroyPending()) continue;
    const UiRect* rect = graphic->rect();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (canvas && canvas->enabled() && rect->containsScreenPoint(point)) return true;
  }
  return false;
}

}  // namespace ember
