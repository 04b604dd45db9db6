#pragma once
// The autoplay bot: an InputSource that plays the game with one finger, as a player would.
// Each frame it looks at the scene (level state, where things are on the screen, which
// controls are shown) and presses, drags and releases through a scripted input source; it
// never calls an operation of the game. From the start-up scene it waits for a game scene.
// `perfect` serves what the order asks; `sloppy` makes one typical mistake per level, drawn
// with the engine's Random; `random` makes a mistake drawn at random in each level and touches
// the screen anywhere a few times at the start of each step. Every skill takes what the fridge
// and the money allow, completes the pick and serves what it has, so every level ends.
#include <cstdint>
#include <optional>
#include <string>

#include "app/bot/bot_skill.h"
#include "app/bot/bot_task.h"
#include "app/bot/cook_play.h"
#include "app/bot/finger.h"
#include "app/bot/fire_play.h"
#include "app/bot/pick_play.h"
#include "app/bot/plate_plan.h"
#include "app/bot/scene_view.h"
#include "engine/input/input.h"
#include "game/core/level_state.h"

namespace ember::app {

class AutoplayBot final : public InputSource {
 public:
  /// Plays until `levels` end-of-level screens have been continued.
  AutoplayBot(int levels, BotSkill skill, int screenWidth, int screenHeight);

  InputFrame next(uint64_t frame) override;

  /// End-of-level screens shown and continued so far.
  int levelsCompleted() const { return levelsCompleted_; }
  /// The run's levels are all played.
  bool finished() const { return levelsCompleted_ >= levels_; }
  /// Empty while the run makes progress; once a level has stayed in one state for
  /// kStallSeconds, the line that names the level and the state. A paused frame counts as a
  /// fixed frame of game time: a game left paused stalls too.
  const std::string& stall() const { return stall_; }

  static constexpr double kStallSeconds = 120.0;

 private:
  BotTask play();
  BotTask playLevelState();
  BotTask startLevel();
  BotTask finishLevel();
  BotTask fidget();
  /// Lifts the finger and presses the pause panel's resume control.
  BotTask resumeGame();
  /// A few stray touches, once per level state, for the random skill.
  BotTask strayTouches();
  void planLevel();
  void watchProgress();
  Mistake drawMistake();

  int levels_;
  BotSkill skill_;
  Finger finger_;
  SceneView view_;
  FirePlay fire_;
  CookPlay cook_;
  PickPlay pick_;
  PlatePlan plan_;
  /// Mistakes still to come before the next shuffle, so that a few levels show several.
  std::vector<Mistake> mistakes_;
  int levelsCompleted_ = 0;
  bool planned_ = false;
  /// The state the stray touches were last made in.
  game::LevelState strayState_ = game::LevelState::None;
  /// The state being watched for progress, and the game time it was entered.
  std::optional<game::LevelState> watchedState_;
  double watchedSince_ = 0.0;
  /// Frames of a pause since the watched state was entered: game time stands still in them.
  uint64_t pausedFrames_ = 0;
  BotTask resume_;
  std::string stall_;
  BotTask root_;
};

}  // namespace ember::app
