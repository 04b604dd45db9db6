#pragma once
// The browser runs the game one frame per screen refresh, from its own frame callback, and the
// page lives on after main() returns; the run is kept until its last frame. While the page is
// hidden the game is paused (and SDL's sound goes with it).
#include <memory>

#include "app/game_run.h"

namespace ember::app {

/// Hands `run` to the browser's frame callback and returns at once. At the end of the run the
/// page's `Module.emberFinished(exitCode)` is called.
void runInBrowser(std::unique_ptr<GameRun> run);

}  // namespace ember::app
