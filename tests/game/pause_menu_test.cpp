#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/data/assets.h"
#include "engine/data/prefab_asset.h"
#include "engine/data/prefab_ref.h"
#include "engine/data/scene_loader.h"
#include "engine/input/app_events.h"
#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/store/settings_store.h"
#include "game/register.h"
#include "game/ui/pause_menu.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using namespace ember::game;

namespace {

/// Game activity to freeze: a routine counting its frames and one waiting half a second.
struct Busy : Component {
  int frames = 0;
  bool waited = false;
  void start() override {
    startRoutine(count());
    startRoutine(wait());
  }
  Routine count() {
    for (;;) {
      ++frames;
      co_await nextFrame();
    }
  }
  Routine wait() {
    co_await seconds(0.5);
    waited = true;
  }
};

/// What the game looks like at one moment, to compare a paused run with one never paused.
struct Snapshot {
  double time = 0.0;
  int frames = 0;
  bool waited = false;
  glm::vec3 ball{0.0f};
};

/// What the settings store holds before the game starts, by key.
using StoredSettings = std::vector<std::pair<std::string_view, std::string>>;

/// The shipped pause panel over a little game (a falling ball, busy routines, a humming loop),
/// with a settings store in a throw-away folder.
class PausedGame {
 public:
  explicit PausedGame(const StoredSettings& stored = {})
      : store(SettingsStore::open(dir.path())), assets(EMBER_SOURCE_DIR "/assets") {
    SettingsStore::setCurrent(&store);
    for (const auto& [key, value] : stored) store.set(key, value);
    registerGameTypes();
    PhysicsWorld::install(engine);
    audio = &engine.addModule(std::make_unique<AudioModule>(AudioOutput::Null));
    audio->bank().add("hum", Sound(std::vector<float>(4410, 0.25f)));
    Audio::loadMutedSetting();
    Audio::loadMusicMutedSetting();
    engine.setInputSource(&input);

    World& w = engine.world();
    w.beginBuild();
    GameObject& ballObject = w.createObject("Ball");
    ballObject.addComponent<SphereCollider>();
    ballObject.addComponent<Rigidbody>();
    ball = &ballObject.transform();
    busy = &w.createObject("Busy").addComponent<Busy>();
    w.endBuild();

    Faults faults;
    auto prefab = assets.load<PrefabAsset>("prefabs/pause_panel.json", faults);
    EXPECT_TRUE(prefab) << (faults.lines().empty() ? "" : faults.lines().front());
    GameObject* overlay = instantiatePrefab(prefab.get(), nullptr);
    menu = overlay ? overlay->getComponent<PauseMenu>() : nullptr;
    EXPECT_NE(menu, nullptr);
    Audio::loop("hum", "hum");
  }
  ~PausedGame() { SettingsStore::setCurrent(nullptr); }

  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.tick();
  }
  /// A press and a release on the centre of `button`, one frame apart, then one more frame.
  void tap(const Ref<Button>& button) {
    std::array<glm::vec2, 4> corners;
    ASSERT_TRUE(button->rect()->screenCorners(1080, 1920, corners));
    input.tap(Time::frameCount() + 1, (corners[0] + corners[2]) * 0.5f);
    run(3);
  }
  bool panelShown() const { return menu->pausePanel->activeInHierarchy(); }
  bool pauseButtonShown() const { return menu->pauseButton->gameObject().activeInHierarchy(); }
  Snapshot snapshot() const {
    return {Time::timeExact(), busy->frames, busy->waited, ball->position()};
  }
  float loudestLastMix() const {
    const std::vector<float>& mix = audio->lastMix();
    return mix.empty() ? 0.0f : *std::max_element(mix.begin(), mix.end());
  }
  std::optional<std::string> stored(std::string_view key) const { return SettingsStore::open(dir.path()).get(key); }

  test::TempDir dir;
  SettingsStore store;
  Engine engine{{.fixedDeltaTime = true}};
  Assets assets;
  ScriptedInput input;
  AudioModule* audio = nullptr;
  PauseMenu* menu = nullptr;
  Busy* busy = nullptr;
  Transform* ball = nullptr;
};

/// The game after `frames` frames that were never paused.
Snapshot unpausedAfter(int frames) {
  PausedGame game;
  game.run(frames);
  return game.snapshot();
}

}  // namespace

// Losing the focus freezes game time, routines, physics and sound; resuming from the panel
// (pressed and released in paused frames) goes on exactly as if the pause had never happened.
TEST(PauseMenu, FocusLossFreezesTheGameAndResumeGoesOnWhereItStood) {
  const Snapshot reference = unpausedAfter(20 + 30);
  PausedGame game;
  ASSERT_FALSE(game.panelShown());
  game.run(19);
  EXPECT_GT(game.loudestLastMix(), 0.0f);
  AppEvents::reportFocusLost();
  game.run(1);  // the frame that sees the loss runs to its end; the pause holds from the next
  ASSERT_TRUE(Time::paused());
  EXPECT_TRUE(game.panelShown());
  EXPECT_FALSE(game.pauseButtonShown());
  EXPECT_EQ(game.audio->voiceCount(), 1);

  const Snapshot frozen = game.snapshot();
  EXPECT_FALSE(frozen.waited);  // 20 frames are a third of a second
  const uint64_t mixedBefore = game.audio->framesMixed();
  game.run(60);  // a full second of paused frames
  EXPECT_EQ(game.snapshot().time, frozen.time);
  EXPECT_EQ(game.snapshot().frames, frozen.frames);
  EXPECT_FALSE(game.busy->waited);
  EXPECT_EQ(game.snapshot().ball, frozen.ball);
  EXPECT_EQ(game.loudestLastMix(), 0.0f);
  EXPECT_GT(game.audio->framesMixed(), mixedBefore);  // the output keeps pulling silence

  game.tap(game.menu->resumeButton);
  EXPECT_FALSE(Time::paused());
  EXPECT_FALSE(game.panelShown());
  EXPECT_TRUE(game.pauseButtonShown());
  // tap() ran its last frame unpaused; 29 more make 30 unpaused frames after the pause.
  game.run(29);
  const Snapshot after = game.snapshot();
  EXPECT_EQ(after.time, reference.time);
  EXPECT_EQ(after.frames, reference.frames);
  EXPECT_TRUE(after.waited);
  EXPECT_EQ(after.ball, reference.ball);
}

// The small control opens the panel; focus or background losses while paused change nothing,
// and one resume is enough.
TEST(PauseMenu, ThePauseControlOpensThePanelAndLaterLossesChangeNothing) {
  PausedGame game;
  game.run(2);
  game.tap(game.menu->pauseButton);
  ASSERT_TRUE(Time::paused());
  EXPECT_TRUE(game.panelShown());
  EXPECT_FALSE(game.pauseButtonShown());

  const Snapshot frozen = game.snapshot();
  AppEvents::reportFocusLost();
  game.run(1);
  AppEvents::reportEnteredBackground();
  game.run(1);
  EXPECT_TRUE(Time::paused());
  EXPECT_TRUE(game.panelShown());
  EXPECT_EQ(game.snapshot().time, frozen.time);

  game.tap(game.menu->resumeButton);
  EXPECT_FALSE(Time::paused());
  EXPECT_FALSE(game.panelShown());
  EXPECT_TRUE(game.pauseButtonShown());
}

// Going to the background pauses as losing the focus does.
TEST(PauseMenu, GoingToTheBackgroundPauses) {
  PausedGame game;
  game.run(2);
  AppEvents::reportEnteredBackground();
  game.run(2);
  EXPECT_TRUE(Time::paused());
  EXPECT_TRUE(game.panelShown());
}

// Esc pauses and opens the panel; Esc again, in a paused frame, resumes.
TEST(PauseMenu, EscPausesAndEscAgainResumes) {
  PausedGame game;
  game.run(2);
  game.input.key(Time::frameCount() + 1, Key::Escape);
  game.run(2);
  ASSERT_TRUE(Time::paused());
  EXPECT_TRUE(game.panelShown());
  const double frozen = Time::timeExact();
  game.run(10);
  EXPECT_EQ(Time::timeExact(), frozen);
  game.input.key(Time::frameCount() + 1, Key::Escape);
  game.run(2);
  EXPECT_FALSE(Time::paused());
  EXPECT_FALSE(game.panelShown());
  EXPECT_TRUE(game.pauseButtonShown());
}

// The sound and the music controls each flip their own choice, store it and name it; each
// label starts from the stored choice, and neither control touches the other's.
TEST(PauseMenu, TheSoundAndMusicControlsFlipAndStoreTheirChoices) {
  struct Control {
    const char* what;
    std::string_view key, otherKey;
    Ref<Button> PauseMenu::*button;
    Ref<Text> PauseMenu::*label;
    bool (*muted)();
    bool (*otherMuted)();
    const char *on, *off;
  };
  const Control controls[] = {
      {"sound", Audio::kMutedSettingKey, Audio::kMusicMutedSettingKey, &PauseMenu::soundButton, &PauseMenu::soundLabel,
       &Audio::muted, &Audio::musicMuted, "Sound: on", "Sound: off"},
      {"music", Audio::kMusicMutedSettingKey, Audio::kMutedSettingKey, &PauseMenu::musicButton, &PauseMenu::musicLabel,
       &Audio::musicMuted, &Audio::muted, "Music: on", "Music: off"},
  };
  for (const Control& control : controls) {
    for (const std::optional<std::string>& stored : {std::optional<std::string>{}, std::optional<std::string>{"0"},
                                                     std::optional<std::string>{"1"}}) {
      SCOPED_TRACE(std::string(control.what) + " stored " + stored.value_or("none"));
      const bool mutedFirst = stored == "1";
      StoredSettings settings;
      if (stored) settings.emplace_back(control.key, *stored);
      PausedGame game(settings);
      const auto label = [&] { return ((*game.menu).*control.label)->text; };
      const auto name = [&](bool muted) { return muted ? control.off : control.on; };
      EXPECT_EQ(label(), name(mutedFirst));
      EXPECT_EQ(control.muted(), mutedFirst);
      game.run(1);
      game.tap(game.menu->pauseButton);
      ASSERT_TRUE(Time::paused());

      game.tap((*game.menu).*control.button);
      EXPECT_TRUE(Time::paused());
      EXPECT_EQ(control.muted(), !mutedFirst);
      EXPECT_EQ(label(), name(!mutedFirst));
      EXPECT_EQ(game.stored(control.key), std::optional<std::string>(mutedFirst ? "0" : "1"));

      game.tap((*game.menu).*control.button);
      EXPECT_EQ(control.muted(), mutedFirst);
      EXPECT_EQ(label(), name(mutedFirst));
      EXPECT_EQ(game.stored(control.key), std::optional<std::string>(mutedFirst ? "1" : "0"));
      EXPECT_FALSE(control.otherMuted());
      EXPECT_EQ(game.stored(control.otherKey), std::nullopt);
    }
  }
}

// A menu that does not name its panel and controls refuses the file, one line per field.
TEST(PauseMenu, AMenuWithoutItsPartsRefusesTheFile) {
  registerGameTypes();
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  test::writeBytes(dir.path() / "scenes" / "pause.json", R"({"scene": "pause", "buildIndex": 1, "objects": [
    {"name": "Overlay", "components": [{"type": "Canvas"}, {"type": "PauseMenu"}]}]})");
  Engine engine({.fixedDeltaTime = true});
  Assets assets(dir.path());
  SceneLoader loader(assets);
  Faults faults;
  EXPECT_FALSE(loader.loadFile(engine.world(), "scenes/pause.json", faults));
  const std::string prefix = "scenes/pause.json: /Overlay: PauseMenu.";
  EXPECT_EQ(faults.lines(), (std::vector<std::string>{
                                prefix + "pausePanel: must name the panel shown while paused",
                                prefix + "pauseButton: must name the control that opens the panel",
                                prefix + "resumeButton: must name the panel's resume control",
                                prefix + "soundButton: must name the panel's sound control",
                                prefix + "soundLabel: must name the sound control's label",
                                prefix + "musicButton: must name the panel's music control",
                                prefix + "musicLabel: must name the music control's label"}));
  EXPECT_EQ(engine.world().find("/Overlay"), nullptr);
}
