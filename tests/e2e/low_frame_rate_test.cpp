// The fire of the first kitchen at two frames a second, each frame's delta time at its cap (a
// third of a second), as a slow phone plays it. The bot plays up to the press that pushes the
// last stick; then a player's hand takes over with three long gestures, each moving up and down
// by 100 pixels a frame for many frames: each gesture makes exactly one step. The drag of the
// last stick places it and nothing more; the next press strikes the match and, held on through
// the flight, does not fan; the third fans.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/bot/autoplay_bot.h"
#include "app/engine_modules.h"
#include "engine/audio/audio_module.h"
#include "engine/core/time.h"
#include "engine/data/data.h"
#include "engine/loop/engine.h"
#include "engine/render/render_backend.h"
#include "engine/store/settings_store.h"
#include "game/flow/level_manager.h"
#include "game/register.h"
#include "tests/engine/temp_dir.h"

namespace ember {
namespace {

using game::LevelState;

constexpr int kStickPress = 5;  ///< the bot's presses: Start, the pouch, then the three sticks
constexpr int kHeldFrames = 60;  ///< 20 s of game time: the box, the strike, the flight and the hand

/// The bot's frames until it has pressed for the last stick; from then on a player's gestures:
/// the held press goes on, then two more, each held for kHeldFrames.
class SlowPlayer final : public InputSource {
 public:
  explicit SlowPlayer(InputSource& bot) : bot_(bot) {}

  InputFrame next(uint64_t frame) override {
    if (gesture == 0) {
      InputFrame f = bot_.next(frame);
      if (f.pointerDown && ++botPresses_ == kStickPress) {
        gesture = 1;
        from_ = f.pointerPosition;
      }
      return f;
    }
    ++step_;
    const int length = gesture == 3 ? 20 : kHeldFrames;
    if (step_ <= length) {
      const glm::vec2 at = from_ + glm::vec2(0.0f, step_ % 2 == 0 ? 0.0f : 100.0f);
      return InputFrame::pointer(at, false, true, false);
    }
    if (step_ == length + 1) return InputFrame::pointer(from_, false, false, true);
    if (step_ < length + 4 || gesture == 3) return InputFrame::pointer(from_, false, false, false);
    ++gesture;
    step_ = 0;
    from_ = {540.0f, 700.0f};
    return InputFrame::pointer(from_, true, true, false);
  }

  int gesture = 0;  ///< 0 while the bot plays; then the player's gesture under way, 1 to 3

 private:
  InputSource& bot_;
  int botPresses_ = 0;
  int step_ = 0;
  glm::vec2 from_{0.0f};
};

game::LevelManager* levelManagerOf(Engine& engine) {
  for (Component* c : engine.world().components())
    if (auto* lm = dynamic_cast<game::LevelManager*>(c); lm && lm->isActiveAndEnabled()) return lm;
  return nullptr;
}

TEST(LowFrameRate, AtTwoFramesASecondEachGestureMakesExactlyOneStepOfTheFire) {
  static const bool once = (game::registerGameTypes(), true);
  (void)once;
  test::TempDir data;
  SettingsStore store = SettingsStore::open(data.path());
  SettingsStore::setCurrent(&store);
  {
    Engine engine{EngineConfig{.fixedDeltaTime = false}};
    app::addEngineModules(engine, data.path(), nullptr, {.headless = true});
    Assets assets{EMBER_SOURCE_DIR "/assets"};
    SceneLoader loader{assets};
    loader.install(engine);
    app::AutoplayBot bot(1, app::BotSkill::perfect, 1080, 1920);
    SlowPlayer player(bot);
    engine.setInputSource(&player);

    // The gesture under way when the match was struck and the fire fanned, by their sounds.
    std::map<std::string, std::vector<int>> heardIn;
    engine.module<AudioModule>()->setRequestListener([&](std::string_view name, const AudioCommand&) {
      if (name == "matchStrike" || name == "fanWhoosh") heardIn[std::string(name)].push_back(player.gesture);
    });
    ASSERT_TRUE(engine.loadSceneNow(1));

    // The level state at the end of each gesture of the player's.
    std::map<int, LevelState> stateAfter;
    LevelState state = LevelState::None;
    for (int frame = 0; frame < 1500 && state < LevelState::CustomerMoveState; ++frame) {
      const int gesture = player.gesture;
      engine.tick(0.5);
      ASSERT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
      if (const game::LevelManager* lm = levelManagerOf(engine)) state = lm->currentLevelState;
      if (gesture > 0) stateAfter[gesture] = state;
    }
    engine.module<AudioModule>()->setRequestListener(nullptr);

    EXPECT_EQ(stateAfter[1], LevelState::MatchBoxState) << "the drag of the last stick, held on";
    EXPECT_EQ(stateAfter[2], LevelState::FanState) << "the press that struck the match, held on";
    EXPECT_GE(state, LevelState::CustomerMoveState) << "the fire is made after the third gesture";
    EXPECT_EQ(heardIn["matchStrike"], std::vector<int>{2}) << "struck once, by the second gesture";
    EXPECT_EQ(heardIn["fanWhoosh"], std::vector<int>{3}) << "fanned once, by the third gesture";
  }
  SettingsStore::setCurrent(nullptr);
}

}  // namespace
}  // namespace ember
