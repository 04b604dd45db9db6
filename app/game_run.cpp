#include "app/game_run.h"

#include <cstdio>
#include <cstdlib>

#include "app/engine_modules.h"
#include "app/level_state_shots.h"
#include "app/log_setup.h"
#include "app/on_request_backend.h"
#include "app/record_replay.h"
#include "app/run_summary.h"
#include "app/scene_set.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/gl/gl.h"
#include "engine/render/render_module.h"
#ifndef __EMSCRIPTEN__
#include "app/bot/x_test_mouse.h"
#endif

namespace ember::app {

namespace {

int fail(const std::string& line) {
  std::fprintf(stderr, "ember: %s\n", line.c_str());
  return 2;
}

/// On Linux a window needs a display server named in the environment; without one SDL's
/// attempts only add the display libraries' own complaints to stderr.
bool displayNamed() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

}  // namespace

#ifndef __EMSCRIPTEN__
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
#endif

GameRun::GameRun(Setup setup) : setup_(std::move(setup)) { SettingsStore::setCurrent(setup_.store.get()); }

GameRun::~GameRun() {
  // The scene goes first: its components may still save while they are destroyed.
  idle_.reset();
  monkey_.reset();
#ifndef __EMSCRIPTEN__
  botThroughMouse_.reset();
  mouse_.reset();
#endif
  bot_.reset();
  input_.reset();
  engine_.reset();
  loader_.reset();
  shots_.reset();
  if (summary_) Log::removeSink(LogChannel::Trace, summary_);
  assets_.reset();
  window_.reset();
  SettingsStore::setCurrent(nullptr);
}

std::unique_ptr<GameRun> GameRun::start(Setup setup, int& exitCode) {
  std::unique_ptr<GameRun> run(new GameRun(std::move(setup)));
  if (!run->open(exitCode)) return nullptr;
  return run;
}

bool GameRun::open(int& exitCode) {
  const Options& o = setup_.options;
  // A window unless headless; headless runs draw offscreen only for screenshots.
  if (!o.headless || !o.screenshot.empty() || !o.screenshotEvery.empty()) {
    if (!o.headless && !displayNamed()) {
      exitCode = fail("no window could be opened: no display is named (DISPLAY or WAYLAND_DISPLAY); "
                      "--headless runs without one");
      return false;
    }
    const std::string problem = heldErrors([&] {
      window_ = Window::open(
          {.width = o.width, .height = o.height, .fullscreen = o.fullscreen, .offscreen = o.headless});
      return window_ != nullptr;
    });
    if (!window_) {
      // Headless, the window was only wanted for the screenshots.
      const std::string advice = o.headless ? "; without --screenshot and --screenshot-every a headless run needs none"
                                 : problem.find("headless") == std::string::npos ? "; --headless runs without one"
                                                                                  : "";
      exitCode = fail("no window could be opened: " + problem + advice);
      return false;
    }
  }
  assets_.emplace(setup_.assetsRoot);
  std::unique_ptr<GlBackend> gl =
      window_ ? makeGlBackend(*window_, *assets_, setup_.dataDir / "gl-programs.bin") : nullptr;
  if (window_ && !gl) {
    exitCode = fail("the renderer could not start (see the lines above)");
    return false;
  }
  renderer_ = gl.get();
  if (!o.screenshotEvery.empty()) {
    std::error_code error;
    std::filesystem::create_directories(o.screenshotEvery, error);
    if (error) {
      exitCode = fail("cannot make the screenshot folder '" + o.screenshotEvery + "': " + error.message());
      return false;
    }
    shots_ = std::make_shared<LevelStateShots>(*renderer_, o.screenshotEvery);
    Log::addSink(LogChannel::Trace, shots_);
  }
  // The summary ends a command line's run; a page's console carries the debug log alone.
#ifndef __EMSCRIPTEN__
  if (o.autoplay > 0) {
    summary_ = std::make_shared<RunSummary>();
    Log::addSink(LogChannel::Trace, summary_);
  }
#endif
  loader_.emplace(*assets_);
  engine_.emplace(EngineConfig{.fixedDeltaTime = o.fixedDt || o.headless, .seed = o.seed});
  Engine& engine = *engine_;
  if (window_ && !o.headless) {
    input_ = std::make_unique<SdlInput>(window_->sdlWindow());
    input_->onEvent = [this](const SDL_Event& e) { window_->handleEvent(e); };
    engine.setInputSource(input_.get());
  }
  // The bot's finger is the only input of an autoplay run, in a window too; with --bot-mouse it
  // reaches the game as the window's mouse.
  bool botThroughMouse = false;
  if (o.autoplay > 0 && o.botMouse) {
#ifdef __EMSCRIPTEN__
    exitCode = fail("--bot-mouse moves an X server's mouse; the browser has none");
    return false;
#else
    std::string problem;
    mouse_ = XTestMouse::open(window_->sdlWindow(), problem);
    if (!mouse_) {
      exitCode = fail(problem);
      return false;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
    bot_.emplace(o.autoplay, *botSkillNamed(o.botSkill), w, h);
    botThroughMouse_ = std::make_unique<BotThroughMouse>(*bot_, *mouse_, *input_);
    engine.setInputSource(botThroughMouse_.get());
    botThroughMouse = true;
#endif
  } else if (o.autoplay > 0) {
    // In a window the bot plays on the window's own size: a page sizes its canvas itself.
    int w = o.width, h = o.height;
    if (window_ && !o.headless) SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
    bot_.emplace(o.autoplay, *botSkillNamed(o.botSkill), w, h);
    engine.setInputSource(&*bot_);
  }
  if (o.monkey) {
    monkey_.emplace(*o.monkey, o.seed, o.width, o.height);
    engine.setInputSource(&monkey_->input());
  }
  // Offscreen without a bot nobody touches the screen, but the view and the UI still take the
  // window's shape.
  if (window_ && !engine.inputSource()) {
    idle_.emplace(o.width, o.height);
    engine.setInputSource(&*idle_);
  }
  loader_->install(engine);
  // Headless, only the frames of screenshots are drawn: the level-state shots' and the last one,
  // drawn again after the run. A bot's fixed-step run in the browser goes as fast as it does
  // headless: the page draws one frame of each batch (see browser_loop.h), and its sound, many
  // game seconds to each second heard, is not made either.
  std::unique_ptr<RenderBackend> backend = std::move(gl);
#ifdef __EMSCRIPTEN__
  const bool onRequest = o.headless || (o.fixedDt && bot_);
#else
  const bool onRequest = o.headless;
#endif
  if (backend && onRequest) {
    auto wrapped = std::make_unique<OnRequestBackend>(std::move(backend));
    onRequest_ = wrapped.get();
    backend = std::move(wrapped);
  }
#ifdef __EMSCRIPTEN__
  // The tune is a tenth of a second and more of synthesis: the page makes it once its title is
  // drawn (browser_loop.cpp), not before.
  const bool musicNow = false;
#else
  const bool musicNow = true;
#endif
  addEngineModules(engine, setup_.dataDir, std::move(backend),
                   {.headless = onRequest, .mute = o.mute, .music = musicNow});
  if (const std::string missing = missingScenes(*loader_, setup_.assetsRoot, false); !missing.empty()) {
    exitCode = fail(missing);
    return false;
  }
  if (!engine.loadSceneNow(o.scene)) {
    exitCode = fail("scene " + std::to_string(o.scene) + " could not be loaded (see the lines above)");
    return false;
  }
  // Decided before a recorder wraps the source: a recorded window session still reads them.
  readsWindowEvents_ =
      input_ && !setup_.replay && (engine.inputSource() == input_.get() || botThroughMouse);
  attachRecordReplay(engine, setup_.replay.get(), setup_.recorder.get());
  // On screen, swapping waits for vsync and paces the loop; the frame lasts as long as that took.
  last_ = std::chrono::steady_clock::now();
  return true;
}

bool GameRun::finished() const {
  const Options& o = setup_.options;
  if (o.frames && Time::frameCount() >= *o.frames) return true;
  if (o.seconds && Time::timeExact() + 1e-9 >= *o.seconds) return true;
  if (window_ && window_->closeRequested()) return true;
  if (monkey_ && monkey_->finished()) return true;
  if (loader_->refusedScene()) return true;
  return bot_ && (bot_->finished() || !bot_->stall().empty());
}

bool GameRun::frame() {
  if (finished()) return false;
  // Offscreen runs, replays and the bot's own finger do not read SDL's events through
  // SdlInput: drain them here.
  if (window_ && !readsWindowEvents_) window_->pumpEvents();
  // Offscreen, only the frames that may be shot are drawn.
  if (shots_ && onRequest_ && shots_->wantsFrame(Time::timeExact() + Engine::kFixedDeltaTime))
    onRequest_->requestDraw();
  // A fixed delta time reads no clock (in the browser each read is a call out to JavaScript).
  if (engine_->config().fixedDeltaTime) {
    engine_->tick();
  } else {
    const auto now = std::chrono::steady_clock::now();
    engine_->tick(std::chrono::duration<double>(now - last_).count());
    last_ = now;
  }
  if (shots_) shots_->afterFrame();
  if (monkey_) monkey_->afterFrame();
  return true;
}

void GameRun::requestDraw() {
  if (onRequest_) onRequest_->requestDraw();
}

int GameRun::finish(std::string_view stoppedBy, int stoppedCode) {
  const Options& o = setup_.options;
  int result = 0;
  // A refused scene leaves nothing to play: its faults are on stderr already.
  if (const std::optional<int> refused = loader_->refusedScene()) {
    const std::string line = "scene " + std::to_string(*refused) + " could not be loaded: " +
                             std::to_string(loader_->refusedFaults().size()) + " fault(s) (see the lines above)";
    result = fail(line);
    if (window_ && !o.headless && !bot_ && !monkey_ && !setup_.replay) window_->showFaults("Ember cannot go on: " + line, loader_->refusedFaults());
  }
  if (monkey_) {
    std::printf("%s\n", monkey_->figures().c_str());
    if (!monkey_->failure().empty()) {
      std::fprintf(stderr, "%s\n", monkey_->failure().c_str());
      result = 1;
    }
  }
  // An autoplay level that stayed in one state for the bot's stall time ends the run.
  if (bot_ && !bot_->stall().empty()) {
    std::fprintf(stderr, "ember: %s\n", bot_->stall().c_str());
    result = 1;
  }
  if (shots_) {
    shots_->finish();
    Log::removeSink(LogChannel::Trace, shots_);  // the renderer goes with the engine
    if (shots_->failed())
      result = fail("some screenshots in " + o.screenshotEvery + " could not be written (see the lines above)");
  }
  if (onRequest_) {
    onRequest_->requestDraw();
    engine_->module<RenderModule>()->render();
  }
  if (renderer_ && !o.screenshot.empty() && !renderer_->screenshot(o.screenshot))
    result = fail("the screenshot " + o.screenshot + " could not be written (see the line above)");
  if (summary_) std::printf("%s\n", summary_->line(o.screenshotEvery, stoppedBy, o.autoplay).c_str());
  // A failure the run found is its answer; otherwise a stopped run says what stopped it.
  return result != 0 || stoppedBy.empty() ? result : stoppedCode;
}

}  // namespace ember::app
