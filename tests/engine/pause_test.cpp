#include <gtest/gtest.h>

#include <optional>

#include "engine/input/app_events.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input.h"
#include "engine/loop/engine.h"
#include "engine/ui/ui.h"

using namespace ember;

namespace {

/// Counts its updates; answers in paused frames when told to.
struct PauseProbe : Component {
  bool whilePaused = false;
  int updates = 0;
  void update() override { ++updates; }
  bool updatesWhilePaused() const override { return whilePaused; }
};

PauseProbe& addProbe(World& world, bool whilePaused) {
  auto& probe = world.createObject("Probe").addComponent<PauseProbe>();
  probe.whilePaused = whilePaused;
  return probe;
}

/// Notes, in every frame (paused ones too), what AppEvents reports.
struct EventWatcher : Component {
  bool focusLost = false;
  bool background = false;
  void update() override {
    focusLost = AppEvents::focusLost();
    background = AppEvents::enteredBackground();
  }
  bool updatesWhilePaused() const override { return true; }
};

/// Feeds SdlInput one event per frame, as if SDL's queue had held it.
struct OneEventSource : InputSource {
  SdlInput sdl{nullptr, 1080, 1920};
  std::optional<SDL_Event> pending;
  InputFrame next(uint64_t) override {
    if (pending) sdl.translate(*pending);
    pending.reset();
    return sdl.finishFrame();
  }
};

SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

}  // namespace

// A paused frame starts and updates only what asked for it; the rest of the world stands still
// and picks up where it was.
TEST(Pause, PausedFramesUpdateOnlyComponentsThatAskForIt) {
  Engine engine({.fixedDeltaTime = true});
  World& world = engine.world();
  PauseProbe& game = addProbe(world, false);
  PauseProbe& panel = addProbe(world, true);
  engine.tick();
  ASSERT_EQ(game.updates, 1);
  ASSERT_EQ(panel.updates, 1);

  engine.setPaused(true);
  PauseProbe& latePanel = addProbe(world, true);  // not started before the pause
  PauseProbe& lateGame = addProbe(world, false);
  const float time = Time::time();
  for (int i = 0; i < 3; ++i) engine.tick();
  EXPECT_EQ(game.updates, 1);
  EXPECT_EQ(panel.updates, 4);
  EXPECT_EQ(latePanel.updates, 3);
  EXPECT_EQ(lateGame.updates, 0);
  EXPECT_EQ(Time::time(), time);
  EXPECT_EQ(Time::deltaTime(), 0.0f);

  engine.setPaused(false);
  engine.tick();
  EXPECT_EQ(game.updates, 2);
  EXPECT_EQ(panel.updates, 5);
  EXPECT_EQ(latePanel.updates, 4);
  EXPECT_EQ(lateGame.updates, 1);
  EXPECT_FLOAT_EQ(Time::time(), time + static_cast<float>(Engine::kFixedDeltaTime));
}

// A button marked to work while paused takes a click made entirely in paused frames; a plain
// one does not, and does not fire later either.
TEST(Pause, OnlyButtonsMarkedToWorkWhilePausedClickInPausedFrames) {
  Engine engine({.fixedDeltaTime = true});
  ScriptedInput input;
  engine.setInputSource(&input);
  World& world = engine.world();
  world.beginBuild();
  GameObject& canvas = world.createObject("Overlay");
  canvas.addComponent<Canvas>();
  const auto addButton = [&](const char* name, bool worksWhilePaused, int& clicks) -> GameObject& {
    GameObject& object = world.createObject(name, &canvas.transform());
    object.addComponent<UiRect>().size = {400, 400};  // centred on the screen
    auto& button = object.addComponent<Button>();
    button.worksWhilePaused = worksWhilePaused;
    button.onClick.push_back([&clicks] { ++clicks; });
    return object;
  };
  int resumeClicks = 0, gameClicks = 0;
  GameObject& resume = addButton("Resume", true, resumeClicks);
  addButton("Game", false, gameClicks);
  resume.setActive(false);  // shown only once paused, so it has not started yet
  world.endBuild();
  engine.tick();

  engine.setPaused(true);
  resume.setActive(true);
  input.tap(Time::frameCount() + 1, {540, 960});
  for (int i = 0; i < 3; ++i) engine.tick();
  EXPECT_EQ(resumeClicks, 1);
  EXPECT_EQ(gameClicks, 0);

  engine.setPaused(false);
  for (int i = 0; i < 3; ++i) engine.tick();
  EXPECT_EQ(gameClicks, 0);
  EXPECT_EQ(resumeClicks, 1);
}

// SDL's focus-lost and will-enter-background events are seen for the one frame that sampled
// them, paused or not; other window events raise nothing.
TEST(Pause, SdlFocusAndBackgroundEventsAreSeenForOneFrame) {
  Engine engine({.fixedDeltaTime = true});
  OneEventSource source;
  engine.setInputSource(&source);
  auto& watcher = engine.world().createObject("Watcher").addComponent<EventWatcher>();
  const bool& focusLost = watcher.focusLost;
  const bool& background = watcher.background;
  SDL_Event toBackground{};
  toBackground.type = SDL_APP_WILLENTERBACKGROUND;
  struct Case {
    SDL_Event event;
    bool focusLost, background;
  };
  for (const Case& c : {Case{windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true, false}, Case{toBackground, false, true},
                        Case{windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false, false}}) {
    SCOPED_TRACE(c.event.type);
    source.pending = c.event;
    engine.tick();
    EXPECT_EQ(focusLost, c.focusLost);
    EXPECT_EQ(background, c.background);
    EXPECT_FALSE(AppEvents::pauseRequested());  // cleared once the frame is over
    engine.tick();
    EXPECT_FALSE(focusLost);
    EXPECT_FALSE(background);
  }

  engine.setPaused(true);
  source.pending = windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  engine.tick();
  EXPECT_TRUE(focusLost);
  EXPECT_FALSE(AppEvents::pauseRequested());
}
