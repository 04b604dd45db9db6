#include "app/game_app.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "app/assets_root.h"
#include "app/game_run.h"
#include "app/log_setup.h"
#include "app/options.h"
#include "app/record_replay.h"
#include "app/scene_set.h"
#include "app/scratch_data_dir.h"
#include "engine/loop/engine.h"
#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/data/check_assets.h"
#include "engine/data/scene_loader.h"
#include "engine/store/data_dir.h"
#include "engine/store/data_dir_lock.h"
#include "engine/store/settings_store.h"
#include "game/register.h"
#ifdef __EMSCRIPTEN__
#include "app/web/browser_loop.h"
#endif

namespace ember::app {
namespace {

volatile std::sig_atomic_t g_stop = 0;  ///< the signal that asked the run to stop, or 0

/// SIGINT and SIGTERM stop the run after its frame. A scene load can take long and has no
/// frame to end: then the process ends at once; the store holds what its last save wrote.
void onSignal(int signal) {
  g_stop = signal;
  if (!Engine::loadingScene()) return;
  constexpr char kLine[] = "ember: stopped by a signal during a scene load\n";
  [[maybe_unused]] const ssize_t written = ::write(2, kLine, sizeof kLine - 1);
  ::_exit(128 + signal);
}

#ifndef __EMSCRIPTEN__
// A page ends with its tab, never by a signal.
const char* signalName(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }
#endif

int fail(const std::string& line) {
  std::fprintf(stderr, "ember: %s\n", line.c_str());
  return 2;
}

/// Prints every fault of the assets tree; 2 when there is any.
int checkScenes(const std::string& assetsRoot) {
  // All faults are printed in one go, and the search for missing scenes starts only when there are
  // none.
  const std::vector<std::string> faults = checkAssets(assetsRoot);
  for (const std::string& line : faults) std::fprintf(stderr, "%s\n", line.c_str());
  if (!faults.empty()) {
    std::fprintf(stderr, "ember: %zu fault(s) in %s\n", faults.size(), assetsRoot.c_str());
    return 2;
  }
  Assets assets(assetsRoot);
  SceneLoader loader(assets);
  if (const std::string missing = missingScenes(loader, assetsRoot, true); !missing.empty()) {
    std::fprintf(stderr, "ember: %s\n", missing.c_str());
    return 2;
  }
  std::printf("ember: every scene and prefab in %s is sound\n", assetsRoot.c_str());
  return 0;
}

}  // namespace

int runGame(int argc, const char* const* argv) {
  int exitCode = 0;
  std::optional<Options> parsed = parseOptions(argc, argv, exitCode);
  if (!parsed) return exitCode;

  std::string problem;
  RecordingHeader recorded;
  std::unique_ptr<ReplayInput> replay = prepareReplay(*parsed, recorded, problem);
  if (!problem.empty()) return fail(problem);
  const Options& o = *parsed;
  if (!setUpLogs(o.logFile, o.traceFile, problem)) return fail(problem);
  const std::string assetsRoot = findAssetsRoot(o.assetsDir);
  if (assetsRoot.empty()) return fail("no assets folder found; give one with --assets DIR");
  game::registerGameTypes();
  if (o.checkScenes) return checkScenes(assetsRoot);

  std::unique_ptr<ScratchDataDir> scratch;
  if (ScratchDataDir::wanted(o)) {
    scratch = ScratchDataDir::make(problem);
    if (!scratch) return fail(problem);
  }
  std::optional<std::filesystem::path> dataDir;
  const std::string dataDirProblem = heldErrors([&] {
    dataDir = dataDirectory(scratch ? scratch->path().string() : o.dataDir);
    return dataDir.has_value();
  });
  if (!dataDir) return fail(dataDirProblem);
  // Held until the process ends: the store is written up to the last frame.
  const std::unique_ptr<DataDirLock> lock = DataDirLock::acquire(*dataDir, problem);
  if (!lock) return fail(problem);
  auto store = std::make_unique<SettingsStore>(SettingsStore::open(*dataDir));
  if (replay && !restoreStartSettings(*store, recorded, o.replayFile, problem)) return fail(problem);
  std::unique_ptr<RecordingInput> recorder = openRecording(o, *store, problem);
  if (!problem.empty()) return fail(problem);

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  int result = 0;
  std::unique_ptr<GameRun> run = GameRun::start(
      {o, assetsRoot, *dataDir, std::move(store), std::move(replay), std::move(recorder)}, result);
#ifdef __EMSCRIPTEN__
  // The browser calls each frame; the page goes on after main() returns.
  if (run) runInBrowser(std::move(run));
  else Log::clearSinks();
  return result;
#else
  if (run) {
    while (!g_stop && run->frame()) {
    }
    result = g_stop ? run->finish(signalName(g_stop), 128 + g_stop) : run->finish();
    run.reset();
  }
  Log::clearSinks();
  return result;
#endif
}

}  // namespace ember::app
