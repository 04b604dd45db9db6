#include "app/bot/control_tap.h"

#include "app/bot/finger.h"
#include "app/bot/scene_view.h"
#include "engine/ui/button.h"

namespace ember::app {

BotTask tapControl(Finger& finger, SceneView& view, std::string_view method) {
  const Button* button = view.shownButton(method);
  const auto at = button ? view.center(*button) : std::nullopt;
  if (!at) co_return;
  co_await finger.tap(*at);
  co_await BotTask::frames(10);
}

}  // namespace ember::app
