#pragma once
// One run of the game, from its first scene to its last frame: what it draws with (a window,
// offscreen GL or nothing), its input (the window, the bot, a replay), the engine and the
// player's store. It is driven one frame at a time, so that a desktop loop and a browser's
// frame callback run it the same way.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/bot/autoplay_bot.h"
#include "app/monkey/monkey_soak.h"
#include "app/options.h"
#include "engine/data/assets.h"
#include "engine/data/scene_loader.h"
#include "engine/input/recording_input.h"
#include "engine/input/replay_input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input.h"
#include "engine/loop/engine.h"
#include "engine/platform/window.h"
#include "engine/store/settings_store.h"

namespace ember {
class GlBackend;
}

namespace ember::app {

class LevelStateShots;
class OnRequestBackend;
class RunSummary;
#ifndef __EMSCRIPTEN__
class XTestMouse;
class BotThroughMouse;
#endif

class GameRun {
 public:
  /// What the run keeps for its whole life; `store` is installed as SettingsStore::current().
  struct Setup {
    Options options;
    std::string assetsRoot;
    std::filesystem::path dataDir;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<ReplayInput> replay;
    std::unique_ptr<RecordingInput> recorder;
  };

  /// Opens what the run draws with and loads the first scene. Null, with `exitCode` set and
  /// one line on stderr, when it cannot start.
  static std::unique_ptr<GameRun> start(Setup setup, int& exitCode);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  /// Runs one frame; false, without running one, once the run is over (its frames or
  /// seconds are done, the bot has played its levels or the window was closed).
  bool frame();
  /// Whether frames are drawn only after requestDraw(): headless runs, and a bot's run with a
  /// fixed delta time in the browser.
  bool drawsOnRequest() const { return onRequest_ != nullptr; }
  /// The next frame is drawn (when drawsOnRequest()).
  void requestDraw();
  /// The last screenshots, after the last frame; the process exit code. A run stopped by a
  /// signal names it (`stoppedBy`, "SIGTERM") in its summary and exits with `stoppedCode`,
  /// unless it found a failure first (a monkey check, a stall).
  int finish(std::string_view stoppedBy = {}, int stoppedCode = 0);

  Engine& engine() { return *engine_; }
  Window* window() { return window_.get(); }

 private:
  explicit GameRun(Setup setup);
  bool open(int& exitCode);
  bool finished() const;

  Setup setup_;
  // Declared in the order they are made, so that they go in the reverse order.
  std::unique_ptr<Window> window_;
  std::optional<Assets> assets_;
  GlBackend* renderer_ = nullptr;
  std::shared_ptr<LevelStateShots> shots_;
  std::shared_ptr<RunSummary> summary_;
  std::optional<SceneLoader> loader_;
  std::optional<Engine> engine_;
  std::unique_ptr<SdlInput> input_;
  std::optional<AutoplayBot> bot_;
#ifndef __EMSCRIPTEN__  // the browser has no X server to move a mouse on
  std::unique_ptr<XTestMouse> mouse_;
  std::unique_ptr<BotThroughMouse> botThroughMouse_;
#endif
  std::optional<MonkeySoak> monkey_;
  std::optional<ScriptedInput> idle_;
  OnRequestBackend* onRequest_ = nullptr;
  bool readsWindowEvents_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace ember::app
