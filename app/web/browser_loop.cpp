#include "app/web/browser_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/audio/game_sounds.h"

namespace ember::app {
namespace {

GameRun* g_run = nullptr;  ///< the page's one run, from runInBrowser() on
bool g_pausedBeforeHidden = false;
bool g_titleShown = false;

/// Wall time a fast run spends on undrawn frames in one animation frame.
constexpr double kBatchMilliseconds = 30.0;

/// Undrawn frames of fast runs and the wall time they took, for scripts/bench --web, which
/// also compares them with the native program's stretch by stretch of the run, and leaves
/// out the leading ones begun in the start-up scene: they build the first kitchen behind the
/// loading screen.
int g_fastFrames = 0;
int g_fastStartUpFrames = 0;
double g_fastMilliseconds = 0.0;
std::vector<float> g_fastFrameMilliseconds;

/// The run stays: its last frame stays on the canvas, which a closed context would blank.
void end() {
  emscripten_cancel_main_loop();
  const int exitCode = g_run->finish();
  Log::clearSinks();
  EM_ASM({ Module.emberFinished($0, $1, $2, $3, HEAPF32.slice($4 >> 2, ($4 >> 2) + $1), $5); }, exitCode,
         g_fastFrames, g_fastMilliseconds, static_cast<double>(Time::frameCount()), g_fastFrameMilliseconds.data(),
         g_fastStartUpFrames);
}

/// The page's switch for fast runs (page.js): a test turns it off to look at one moment.
bool fastForward() {
  return EM_ASM_INT({ return Module.emberFastForward ? 1 : 0; }) != 0;
}

/// The page keeps its loading screen up until a game scene's first frame is drawn: the
/// start-up scene before it draws nothing a player would look at. The music starts then.
void frame(void*) {
  const bool gameScene = g_run->engine().activeScene() >= 1;
  if (g_run->drawsOnRequest()) {
    const double start = emscripten_get_now();
    for (double now = start; now - start < kBatchMilliseconds && fastForward();) {
      if (g_run->engine().activeScene() < 1) ++g_fastStartUpFrames;
      if (!g_run->frame()) return end();
      const double after = emscripten_get_now();
      ++g_fastFrames;
      g_fastMilliseconds += after - now;
      g_fastFrameMilliseconds.push_back(static_cast<float>(after - now));
      now = after;
    }
    g_run->requestDraw();
  }
  if (!g_run->frame()) return end();
  if (gameScene && !g_titleShown) {
    g_titleShown = true;
    EM_ASM({ Module.emberTitleShown(); });
    game::GameSounds::startMusic();
  }
}

/// A hidden page is paused, and resumes as it was (a game paused by the player stays paused).
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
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
