#pragma once
// The one driver of a game scene: leads each level through its twelve states, from the grill
// view through the fire, the customer, the fridge and the cooking to the judgement of the
// served plate. Each state's entry action tells stations to begin; a polling routine runs the
// current state's completion test once per frame, after the frame's update() calls. Stations
// never change the state; only this class does.
//
// The stations it is wired to are LevelStations'; where the player is in the run of levels
// is LevelRound's. This class runs the states.
#include "engine/scene/component.h"
#include "game/core/level_progress.h"
#include "game/core/level_state.h"
#include "game/flow/level_round.h"
#include "game/flow/level_stations.h"

namespace ember::game {

class LevelManager : public Component, public LevelProgress, public LevelStations, public LevelRound {
 public:
  LevelState currentLevelState = LevelState::None;
  RoutineHandle managerRoutine;

  void start() override;

  LevelState levelState() const override { return currentLevelState; }
  const RecepieRef& levelRecepie() const override { return currentLevel.levelRecepie; }

  /// Begins the first level after the scene is loaded.
  void StartLevel();
  /// Ends the picking of products.
  void PickCompleted();
  /// Begins the next level; GameManager::NextLevel runs first for the index to advance.
  void NextLevel();

  void CheckPrepCamTransition();
  void CheckPickCamTransition();
  void CheckCookingCamTransition();

 private:
  void SwitchState(LevelState targetState);
  void runEntryAction(LevelState state);

  void CheckIfExtinguishCompleted();
  void CheckCoalStatus();
  void CheckWoodPlacementStatus();
  void CheckMatchFireStartStatus();
  void CheckFanCompleteStatus();
  void CheckCustomerIsArrived();
  void CheckIfPickingCompleted();
  void CheckServingCompleted();

  void FirstPlay();
  void SetCurrentLevel();
  Routine RunManager();
  Routine endGameRoutine();
};

}  // namespace ember::game
