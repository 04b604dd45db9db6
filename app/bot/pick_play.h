#pragma once
// The finger work at the fridge: for each product the plan still lacks on the board, tap its
// box, unlock or refill it when needed and the money is there, drag the products onto free
// board slots, tap beside the fridge to let the box go; then press pick complete. A main food
// the money cannot buy is replaced by one of another kind, and an empty board by any product.
#include "app/bot/bot_task.h"
#include "engine/scene/game_object.h"
#include "game/core/vocabulary.h"

namespace ember::game {
class Fridge;
class FridgeBox;
}  // namespace ember::game

namespace ember::app {

class CookPlay;
class Finger;
class SceneView;
struct PlatePlan;

class PickPlay {
 public:
  PickPlay(Finger& finger, SceneView& view, CookPlay& hands) : finger_(finger), view_(view), hands_(hands) {}

  /// Runs while the picking state lasts.
  BotTask pickProducts(const PlatePlan& plan);

  /// A side kind that a usable box holds and the order does not list; none when there is none.
  game::FoodType spareSideKind(const std::vector<game::FoodType>& order);

 private:
  BotTask takeFromBox(Ref<game::FridgeBox> box, game::FoodType kind, int count);
  BotTask chooseBox(Ref<game::FridgeBox> box);
  BotTask letBoxGo();
  /// The box of `kind` that is open or that the money can open; null when none.
  game::FridgeBox* boxFor(game::FoodType kind);
  /// A box of main foods (or of side foods) to take a stand-in from: an open one with products
  /// first, else one the money can open and refill as needed; null when none.
  game::FridgeBox* substituteBox(bool mainFood);
  /// Main foods (or side foods) on the board.
  int onBoard(bool mainFood);
  game::Fridge* fridge();
  bool picking();

  Finger& finger_;
  SceneView& view_;
  CookPlay& hands_;
};

}  // namespace ember::app
