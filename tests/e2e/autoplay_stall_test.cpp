// The autoplay bot's watch on progress, in the shipped first kitchen: a level that stays in
// one state for two minutes of game time stops the run with one line naming it.
#include <gtest/gtest.h>

#include "app/bot/autoplay_bot.h"
#include "engine/core/time.h"
#include "engine/render/render_backend.h"
#include "game/flow/level_manager.h"
#include "game/ui/pause_menu.h"
#include "tests/e2e/headless_game.h"

namespace ember {
namespace {

TEST(AutoplayStall, ALevelStuckInOneStateForTwoMinutesOfGameTimeIsNamedInOneLine) {
  test::HeadlessGame game;
  Engine& engine = game.engine;
  app::AutoplayBot bot(12, app::BotSkill::perfect, 1080, 1920);
  engine.setInputSource(&bot);
  ASSERT_TRUE(engine.loadSceneNow(1));
  auto* levels = engine.world().find("/Managers")->getComponent<game::LevelManager>();
  ASSERT_NE(levels, nullptr);
  // The bot starts the level from the level-start view; then the level is made to end with an
  // end screen that never opens, so that no control moves it on.
  for (int frame = 0; frame < 600 && levels->currentLevelState == game::LevelState::None; ++frame) engine.tick();
  ASSERT_NE(levels->currentLevelState, game::LevelState::None);
  levels->currentLevelState = game::LevelState::CookAndServeCompleteState;

  const double start = Time::timeExact();
  for (int frame = 0; frame < 130 * 60 && bot.stall().empty(); ++frame) engine.tick();
  EXPECT_EQ(bot.stall(),
            "autoplay stopped: level 1 made no progress in 120 s of game time, stuck in CookAndServeCompleteState");
  EXPECT_NEAR(Time::timeExact() - start, app::AutoplayBot::kStallSeconds, 0.05);
  EXPECT_EQ(bot.levelsCompleted(), 0);
  EXPECT_FALSE(bot.finished());
}

/// The bot in the first kitchen, past the level-start view.
struct StartedLevel {
  test::HeadlessGame game;
  app::AutoplayBot bot{12, app::BotSkill::perfect, 1080, 1920};
  game::LevelManager* levels = nullptr;

  StartedLevel() {
    game.engine.setInputSource(&bot);
    EXPECT_TRUE(game.engine.loadSceneNow(1));
    levels = game.engine.world().find("/Managers")->getComponent<game::LevelManager>();
    for (int frame = 0; frame < 600 && levels->currentLevelState == game::LevelState::None; ++frame)
      game.engine.tick();
    EXPECT_NE(levels->currentLevelState, game::LevelState::None);
  }
  game::PauseMenu& pauseMenu() {
    for (Component* c : game.engine.world().components())
      if (auto* menu = dynamic_cast<game::PauseMenu*>(c)) return *menu;
    ADD_FAILURE() << "no pause menu in the kitchen";
    std::abort();
  }
};

TEST(AutoplayStall, TheBotResumesAGamePausedUnderIt) {
  StartedLevel s;
  s.pauseMenu().pause();  // as a stray tap on the pause control does
  s.game.engine.tick();
  ASSERT_TRUE(Time::paused());
  for (int frame = 0; frame < 120 && Time::paused(); ++frame) s.game.engine.tick();
  EXPECT_FALSE(Time::paused());
  EXPECT_EQ(s.bot.stall(), "");
}

TEST(AutoplayStall, AGameLeftPausedStallsAfterTwoMinutesOfFrames) {
  StartedLevel s;
  // Paused with no resume control on the screen: game time stands still, the frames go on.
  s.pauseMenu().pause();
  s.game.engine.tick();
  s.pauseMenu().pausePanel->setActive(false);
  const uint64_t start = Time::frameCount();
  for (int frame = 0; frame < 130 * 60 && s.bot.stall().empty(); ++frame) s.game.engine.tick();
  EXPECT_TRUE(Time::paused());
  EXPECT_NE(s.bot.stall().find("made no progress in 120 s"), std::string::npos) << s.bot.stall();
  EXPECT_NEAR(static_cast<double>(Time::frameCount() - start), 120.0 * 60, 2);
}

}  // namespace
}  // namespace ember
