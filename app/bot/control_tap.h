#pragma once
// Pressing an on-screen control by what it does.
#include <string_view>

#include "app/bot/bot_task.h"

namespace ember::app {

class Finger;
class SceneView;

/// Taps the centre of the shown control bound to `method`, then waits a moment; does nothing
/// when no such control is shown. The view and finger must outlive the task.
BotTask tapControl(Finger& finger, SceneView& view, std::string_view method);

}  // namespace ember::app
