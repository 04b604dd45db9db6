#include "app/game_app.h"

#include <chrono>
#include <csignal>
#include <cstdio>

#include "app/assets_root.h"
#include "app/bot/autoplay_bot.h"
#include "app/bot/x_test_mouse.h"
#include "app/engine_modules.h"
#include "app/level_state_shots.h"
#include "app/log_setup.h"
#include "app/monkey/monkey_soak.h"
#include "app/on_request_backend.h"
#include "app/options.h"
#include "app/record_replay.h"
#include "app/scene_set.h"
#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/data/check_assets.h"
#include "engine/data/scene_loader.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input.h"
#include "engine/loop/engine.h"
#include "engine/platform/window.h"
#include "engine/render/gl/gl.h"
#include "engine/render/render_module.h"
#include "engine/store/data_dir.h"
#include "engine/store/settings_store.h"
#include "game/register.h"

namespace ember::app {
namespace {

volatile std::sig_atomic_t g_stop = 0;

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
  Assets assets(assetsRoot);
  SceneLoader loader(assets);
  if (const std::string missing = missingScenes(loader, assetsRoot, true); !missing.empty()) {
    std::fprintf(stderr, "ember: %s\n", missing.c_str());
    return 2;
  }
  std::printf("ember: every scene and prefab in %s is sound\n", assetsRoot.c_str());
  return 0;
}

/// The bot's finger replayed on the X server's mouse, read back through the window's events.
class BotThroughMouse final : public InputSource {
 public:
  BotThroughMouse(AutoplayBot& bot, XTestMouse& mouse, SdlInput& window) : bot_(bot), mouse_(mouse), window_(window) {}
  InputFrame next(uint64_t frame) override {
    mouse_.play(bot_.next(frame));
    return window_.next(frame);
  }

 private:
  AutoplayBot& bot_;
  XTestMouse& mouse_;
  SdlInput& window_;
};

/// Opens what the run draws with (a window, offscreen GL or nothing), loads the first scene
/// and runs frames until the run is finished or the window is closed.
int runScenes(const Options& o, const std::string& assetsRoot, const std::filesystem::path& dataDir,
              ReplayInput* replay, RecordingInput* recorder) {
  int result = 0;
  // A window unless headless; headless runs draw offscreen only for screenshots.
  std::unique_ptr<Window> window;
  if (!o.headless || !o.screenshot.empty() || !o.screenshotEvery.empty()) {
    window = Window::open(
        {.width = o.width, .height = o.height, .fullscreen = o.fullscreen, .offscreen = o.headless});
    if (!window) return fail("no window could be opened (see the line above); --headless runs without one");
  }
  Assets assets(assetsRoot);
  std::unique_ptr<GlBackend> gl = window ? makeGlBackend(*window, assets) : nullptr;
  if (window && !gl) return fail("the renderer could not start (see the lines above)");
  GlBackend* renderer = gl.get();
  std::shared_ptr<LevelStateShots> shots;
  if (!o.screenshotEvery.empty()) {
    std::error_code error;
    std::filesystem::create_directories(o.screenshotEvery, error);
    if (error) return fail("cannot make the screenshot folder '" + o.screenshotEvery + "': " + error.message());
    shots = std::make_shared<LevelStateShots>(*renderer, o.screenshotEvery);
    Log::addSink(LogChannel::Trace, shots);
  }
  SceneLoader loader(assets);
  Engine engine({.fixedDeltaTime = o.fixedDt || o.headless, .seed = o.seed});
  std::unique_ptr<SdlInput> input;
  if (window && !o.headless) {
    input = std::make_unique<SdlInput>(window->sdlWindow());
    input->onEvent = [&window](const SDL_Event& e) { window->handleEvent(e); };
    engine.setInputSource(input.get());
  }
  // The bot's finger is the only input of an autoplay run, in a window too; with --bot-mouse it
  // reaches the game as the window's mouse.
  std::optional<AutoplayBot> bot;
  std::unique_ptr<XTestMouse> mouse;
  std::optional<BotThroughMouse> botThroughMouse;
  if (o.autoplay > 0 && o.botMouse) {
    std::string problem;
    mouse = XTestMouse::open(window->sdlWindow(), problem);
    if (!mouse) return fail(problem);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdlWindow(), &w, &h);
    bot.emplace(o.autoplay, *botSkillNamed(o.botSkill), w, h);
    botThroughMouse.emplace(*bot, *mouse, *input);
    engine.setInputSource(&*botThroughMouse);
  } else if (o.autoplay > 0) {
    bot.emplace(o.autoplay, *botSkillNamed(o.botSkill), o.width, o.height);
    engine.setInputSource(&*bot);
  }
  std::optional<MonkeySoak> monkey;
  if (o.monkey) {
    monkey.emplace(*o.monkey, o.seed, o.width, o.height);
    engine.setInputSource(&monkey->input());
  }
  // Offscreen without a bot nobody touches the screen, but the view and the UI still take the
  // window's shape.
  std::optional<ScriptedInput> idle;
  if (window && !engine.inputSource()) {
    idle.emplace(o.width, o.height);
    engine.setInputSource(&*idle);
  }
  loader.install(engine);
  // Headless, only the frames of screenshots are drawn: the level-state shots' and the last one,
  // drawn again after the run.
  OnRequestBackend* onRequest = nullptr;
  std::unique_ptr<RenderBackend> backend = std::move(gl);
  if (backend && o.headless) {
    auto wrapped = std::make_unique<OnRequestBackend>(std::move(backend));
    onRequest = wrapped.get();
    backend = std::move(wrapped);
  }
  addEngineModules(engine, dataDir, std::move(backend), {.headless = o.headless, .mute = o.mute});
  if (const std::string missing = missingScenes(loader, assetsRoot, false); !missing.empty()) {
    result = fail(missing);
  } else if (!engine.loadSceneNow(o.scene)) {
    result = fail("scene " + std::to_string(o.scene) + " could not be loaded (see the lines above)");
  } else {
    // Decided before a recorder wraps the source: a recorded window session still reads them.
    const bool readsWindowEvents =
        input && !replay && (engine.inputSource() == input.get() || botThroughMouse.has_value());
    attachRecordReplay(engine, replay, recorder);
    // On screen, swapping waits for vsync and paces the loop; the frame lasts as long as that took.
    auto last = std::chrono::steady_clock::now();
    while (!finished(o) && !(window && window->closeRequested()) && !(bot && bot->finished()) &&
           !(monkey && monkey->finished())) {
      // Offscreen runs, replays and the bot's own finger do not read SDL's events through
      // SdlInput: drain them here.
      if (window && !readsWindowEvents) window->pumpEvents();
      // Offscreen, only the frames that may be shot are drawn.
      if (shots && onRequest && shots->wantsFrame(Time::timeExact() + Engine::kFixedDeltaTime))
        onRequest->requestDraw();
      const auto now = std::chrono::steady_clock::now();
      engine.tick(std::chrono::duration<double>(now - last).count());
      last = now;
      if (shots) shots->afterFrame();
      if (monkey) monkey->afterFrame();
    }
    if (monkey) {
      std::printf("%s\n", monkey->figures().c_str());
      if (!monkey->failure().empty()) {
        std::fprintf(stderr, "%s\n", monkey->failure().c_str());
        result = 1;
      }
    }
    if (shots) {
      shots->finish();
      Log::removeSink(LogChannel::Trace, shots);  // the renderer goes with the engine
      if (shots->failed())
        result = fail("some screenshots in " + o.screenshotEvery + " could not be written (see the lines above)");
    }
    if (onRequest) {
      onRequest->requestDraw();
      engine.module<RenderModule>()->render();
    }
    if (renderer && !o.screenshot.empty() && !renderer->screenshot(o.screenshot))
      result = fail("the screenshot " + o.screenshot + " could not be written (see the line above)");
  }
  return result;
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

  const int result = runScenes(o, assetsRoot, *dataDir, replay.get(), recorder.get());
  SettingsStore::setCurrent(nullptr);
  Log::clearSinks();
  return result;
}

}  // namespace ember::app
