/*
 * Turns one call from the level manager into calls on the several stations it concerns. Apart from
 * currentCustomer and placeStartingFood, the methods use their references without testing them, so
 * the scene must have those stations wired before a level starts.
 */
#include "game/flow/level_stations.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/customers/customer.h"
#include "game/customers/customer_manager.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/fridge.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"
#include "game/stations/hand.h"
#include "game/stations/match_box.h"
#include "game/stations/pouch.h"
#include "game/ui/end_game_controller.h"
#include "game/ui/in_game_ui_controller.h"

namespace ember::game {

Customer* LevelStations::currentCustomer() const {
  CustomerManager* manager = customerManager.get();
  return manager ? manager->CurrentCustomer() : nullptr;
}

// Panel and fridge must be given the same order together, or the player would pick for one order
// while reading another.
void LevelStations::setRecepie(const RecepieRef& recepie) {
  inGameUIController->SetRecepie(recepie);
  fridgeManager->SetRecepie(recepie);
}

// A hint goes with the state that showed it: a press made before the hint appeared (the
// player started early) would otherwise leave it on screen for the rest of the session.
void LevelStations::hideHints() {
  inGameUIController->TogglePouchTutorial(false);
  inGameUIController->ToggleMoveWoodTutorial(false);
  inGameUIController->ToggleFireMatchTutorial(false);
  inGameUIController->ToggleHandSwipeTutorial(false);
}

void LevelStations::closePicking() {
  inGameUIController->DisableRecepie();
  inGameUIController->DisableRefillButton();
  inGameUIController->DisableUnlockBoxButton();
  inGameUIController->DisablePickCompleteButton();
}

void LevelStations::clearForNextLevel() {
  grillManager->RemoveFoodsOnGrill();
  grillWoodManager->RemoveFoodsOnWood();
  endGamemanager->DisableEndGameContent();
}

// The fire wood is not among these: it is reset by the entry action of ExtinguishGrillState, whose
// test waits for it to finish.
void LevelStations::resetFireStations() {
  grillManager->stopFire();
  fanManager->Reset();
  pouchManager->ResetPouch();
  matchBoxManager->Reset();
}

void LevelStations::placeStartingFood(const std::string& owner) {
  // A missing board and a board without the slot both end as a null point, so one error line
  // covers them and the level goes on without the food.
  FoodPlacementPoint* point = grillWoodManager ? grillWoodManager->GetStartingPlacementPoint() : nullptr;
  if (!startingFood || !point) {
    Log::error("LevelManager '" + owner +
               "': the first play needs startingFood and a board with two slots; author them in the scene");
    return;
  }
  startingFood.instantiate(&point->transform());
}

}  // namespace ember::game
