#include "app/game_app.h"

#include <csignal>
#include <cstdio>

#include "app/assets_root.h"
#include "app/bot/autoplay_bot.h"
#include "app/engine_modules.h"
#include "app/log_setup.h"
#include "app/options.h"
#include "app/record_replay.h"
#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/data/check_assets.h"
#include "engine/data/scene_loader.h"
#include "engine/core/time.h"
#include "engine/loop/engine.h"
#include "engine/store/data_dir.h"
#include "engine/store/settings_store.h"
#include "game/register.h"

namespace ember::app {
namespace {

volatile std::sig_atomic_t g_stop = 0;

/// The bot's screen: the window's default portrait size.
constexpr int kBotScreenWidth = 540;
constexpr int kBotScreenHeight = 960;

void onSignal(int) { g_stop = 1; }

int fail(const std::string& line) {
  std::fprintf(stderr, "ember: %s\n", line.c_str());
  return 2;
}

bool finished(const Options& o) {
  if (g_stop) return true;
  if (o.frames && Time::frameCount() >= *o.frames) return true;
  if (o.seconds && Time::timeExact() + 1e-9 >= *o.seconds) return true;
  return false;
}

/// Prints every fault of the assets tree; 2 when there is any.
int checkScenes(const std::string& assetsRoot) {
  const std::vector<std::string> faults = checkAssets(assetsRoot);
  for (const std::string& line : faults) std::fprintf(stderr, "%s\n", line.c_str());
  if (!faults.empty()) {
    std::fprintf(stderr, "ember: %zu fault(s) in %s\n", faults.size(), assetsRoot.c_str());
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
  const std::unique_ptr<ReplayInput> replay = prepareReplay(*parsed, recorded, problem);
  if (!problem.empty()) return fail(problem);
  const Options& o = *parsed;
  if (!setUpLogs(o.logFile, o.traceFile, problem)) return fail(problem);
  const std::string assetsRoot = findAssetsRoot(o.assetsDir);
  if (assetsRoot.empty()) return fail("no assets folder found; give one with --assets DIR");
  game::registerGameTypes();
  if (o.checkScenes) return checkScenes(assetsRoot);

  const auto dataDir = dataDirectory(o.dataDir);
  if (!dataDir) return fail("cannot use the data directory '" + o.dataDir + "'");
  SettingsStore store = SettingsStore::open(*dataDir);
  if (replay && !restoreStartSettings(store, recorded, o.replayFile, problem)) return fail(problem);
  const std::unique_ptr<RecordingInput> recorder = openRecording(o, store, problem);
  if (!problem.empty()) return fail(problem);
  SettingsStore::setCurrent(&store);

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  int result = 0;
  {
    Assets assets(assetsRoot);
    SceneLoader loader(assets);
    Engine engine({.fixedDeltaTime = o.fixedDt || o.headless, .seed = o.seed});
    loader.install(engine);
    addEngineModules(engine, *dataDir, {.headless = o.headless, .mute = o.mute});
    // The bot's finger is the only input of an autoplay run.
    std::optional<AutoplayBot> bot;
    if (o.autoplay > 0) {
      bot.emplace(o.autoplay, *botSkillNamed(o.botSkill), kBotScreenWidth, kBotScreenHeight);
      engine.setInputSource(&*bot);
    }
    if (!engine.loadSceneNow(o.scene)) {
      result = fail("scene " + std::to_string(o.scene) + " could not be loaded (see the lines above)");
    } else {
      attachRecordReplay(engine, replay.get(), recorder.get());
      while (!finished(o) && !(bot && bot->finished())) engine.tick();
    }
  }
  SettingsStore::setCurrent(nullptr);
  Log::clearSinks();
  return result;
}

}  // namespace ember::app
