#pragma once
// The finger work of cooking and serving: main foods go from the board onto free grill slots,
// each side cooks to the planned band (the food is lifted and dropped back on the grill to
// turn it over), and every food ends on the customer's plate.
#include "app/bot/bot_task.h"
#include "engine/scene/game_object.h"

namespace ember::game {
class FoodPlacementPoint;
class GrillFood;
class LevelManager;
}  // namespace ember::game

namespace ember::app {

class Finger;
class SceneView;
struct PlatePlan;

class CookPlay {
 public:
  CookPlay(Finger& finger, SceneView& view) : finger_(finger), view_(view) {}

  /// Runs while the cooking state lasts.
  BotTask cookAndServe(const PlatePlan& plan);

  /// Drags a food into `target` (or another slot of its surface), trying again a little off
  /// when it lands elsewhere.
  BotTask carry(Ref<game::GrillFood> food, Ref<game::FoodPlacementPoint> target);
  /// Lifts a food off its grill slot and drops it back: it turns over.
  BotTask turnOver(Ref<game::GrillFood> food);
  /// Waits until `object` stands still on the screen (0.75 s at least, about 3 s at most).
  BotTask settle(Ref<GameObject> object);

 private:
  bool cooking();

  Finger& finger_;
  SceneView& view_;
};

}  // namespace ember::app
