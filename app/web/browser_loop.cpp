#include "app/web/browser_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace ember::app {
namespace {

GameRun* g_run = nullptr;  ///< the page's one run, from runInBrowser() to its last frame
bool g_pausedBeforeHidden = false;

void frame(void*) {
  if (g_run->frame()) return;
  emscripten_cancel_main_loop();
  const int exitCode = g_run->finish();
  delete g_run;
  g_run = nullptr;
  Log::clearSinks();
  EM_ASM({ Module.emberFinished($0); }, exitCode);
}

/// A hidden page is paused, and resumes as it was (a game paused by the player stays paused).
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (!g_run) return EM_FALSE;
  if (event->hidden) {
    g_pausedBeforeHidden = Time::paused();
    g_run->engine().setPaused(true);
  } else {
    g_run->engine().setPaused(g_pausedBeforeHidden);
  }
  return EM_FALSE;
}

}  // namespace

void runInBrowser(std::unique_ptr<GameRun> run) {
  g_run = run.release();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
  // 0 frames a second: the browser's animation frames, paced to the screen.
  emscripten_set_main_loop_arg(frame, nullptr, 0, EM_FALSE);
}

}  // namespace ember::app
