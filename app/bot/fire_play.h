#pragma once
// The finger work of the fire: rubbing the coal pouch open, pushing each firewood stick onto
// the grill, striking the match and fanning. Each task runs while the level has the player at
// work at its station.
#include "app/bot/bot_task.h"
#include "game/core/level_state.h"

namespace ember::game {
class LevelManager;
}

namespace ember::app {

class Finger;
class SceneView;

class FirePlay {
 public:
  FirePlay(Finger& finger, SceneView& view) : finger_(finger), view_(view) {}

  /// Rubs sideways on the pouch whenever it waits at its opening point.
  BotTask rubPouch();
  /// Presses on the firewood pile and pushes each stick upward until it lies on the grill.
  BotTask pushSticks();
  /// Touches and holds, moving a little upward, once the match is ready.
  BotTask strikeMatch();
  /// Swipes upward until the hand has fanned.
  BotTask fan();

 private:
  /// The level waits for the player at `station`.
  bool atWork(game::LevelStation station);

  Finger& finger_;
  SceneView& view_;
};

}  // namespace ember::app
