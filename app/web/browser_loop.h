#pragma once
// The browser runs the game one frame per screen refresh, from its own frame callback, and the
// page lives on after main() returns, and so does the run, with its last frame on show. While the page is
// hidden the game is paused (and SDL's sound goes with it).
// A bot's run with a fixed delta time (page options autoplay and fixed=1) is a test run: as
// headless, it goes as fast as it can, with a batch of undrawn frames before each drawn one.
#include <memory>

#include "app/game_run.h"

namespace ember::app {

/// Hands `run` to the browser's frame callback and returns at once. At the end of the run the
/// page's `Module.emberFinished(exitCode)` is called.
void runInBrowser(std::unique_ptr<GameRun> run);

}  // namespace ember::app
