// The native side of bench/web/frame_cost.py: runs the game from the same command line as the
// page (headless, the bot, a fixed delta time) and times each frame as the page's loop does,
// around GameRun::frame() alone, so that start-up stays out on both sides (the levels' scenes
// are built inside frames on both).
// Saves are written inside the frame that makes them, as on the page. Prints one JSON line:
// {"frames": N, "milliseconds": M, "startUp": S, "each": [each frame's milliseconds, in order]},
// S being how many of the first frames began in the start-up scene.
// Usage: web_native_frames EMBER-OPTIONS... (the data folder is a scratch one unless given)
#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include "app/assets_root.h"
#include "app/game_run.h"
#include "app/log_setup.h"
#include "app/options.h"
#include "app/scratch_data_dir.h"
#include "engine/core/log.h"
#include "engine/store/data_dir.h"
#include "engine/store/settings_store.h"
#include "game/register.h"

using namespace ember;
using namespace ember::app;

int main(int argc, char** argv) {
  int exitCode = 0;
  std::optional<Options> options = parseOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  std::string problem;
  if (!setUpLogs(options->logFile, options->traceFile, problem)) {
    std::fprintf(stderr, "web_native_frames: %s\n", problem.c_str());
    return 2;
  }
  const std::string assetsRoot = findAssetsRoot(options->assetsDir);
  if (assetsRoot.empty()) {
    std::fprintf(stderr, "web_native_frames: no assets folder found; give one with --assets DIR\n");
    return 2;
  }
  game::registerGameTypes();
  std::unique_ptr<ScratchDataDir> scratch;
  if (ScratchDataDir::wanted(*options) && !(scratch = ScratchDataDir::make(problem))) {
    std::fprintf(stderr, "web_native_frames: %s\n", problem.c_str());
    return 2;
  }
  const std::optional<std::filesystem::path> dataDir =
      dataDirectory(scratch ? scratch->path().string() : options->dataDir);
  if (!dataDir) return 2;
  auto store = std::make_unique<SettingsStore>(SettingsStore::open(*dataDir));
  std::unique_ptr<GameRun> run = GameRun::start({*options, assetsRoot, *dataDir, std::move(store), nullptr, nullptr}, exitCode);
  if (!run) return exitCode;
  std::vector<double> each;
  size_t startUp = 0;
  for (;;) {
    if (run->engine().activeScene() < 1) ++startUp;
    const auto start = std::chrono::steady_clock::now();
    if (!run->frame()) break;
    each.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  exitCode = run->finish();
  run.reset();
  Log::clearSinks();
  std::printf("{\"frames\": %zu, \"milliseconds\": %.3f, \"startUp\": %zu, \"each\": [", each.size(),
              std::accumulate(each.begin(), each.end(), 0.0), startUp);
  for (size_t i = 0; i < each.size(); ++i) std::printf("%s%.4f", i ? ", " : "", each[i]);
  std::printf("]}\n");
  return exitCode;
}
