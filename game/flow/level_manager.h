#pragma once
// The one driver of a game scene: leads each level through its twelve states, from the grill
// view through the fire, the customer, the fridge and the cooking to the judgement of the
// served plate. Each state's entry action tells stations to begin; a polling routine runs the
// current state's completion test once per frame, after the frame's update() calls. Stations
// never change the state; only this class does.
#include <cstdint>
#include <vector>

#include "engine/data/prefab_ref.h"
#include "engine/scene/component.h"
#include "game/core/level.h"
#include "game/core/level_progress.h"
#include "game/core/level_state.h"

namespace ember::game {

class CameraManager;
class Grill;
class Pouch;
class FireWoodManager;
class MatchBox;
class Hand;
class GrillWood;
class CustomerManager;
class Fridge;
class GrillFood;
class InGameUIController;
class EndGameController;

class LevelManager : public Component, public LevelProgress {
 public:
  Ref<CameraManager> cameraManager;
  Ref<Grill> grillManager;
  Ref<Pouch> pouchManager;
  Ref<FireWoodManager> fireWoodManager;
  Ref<MatchBox> matchBoxManager;
  Ref<Hand> fanManager;
  Ref<GrillWood> grillWoodManager;
  Ref<CustomerManager> customerManager;
  Ref<Fridge> fridgeManager;
  /// Template of the food that lies on the board at the first play.
  PrefabRef<GrillFood> startingFood;
  Ref<InGameUIController> inGameUIController;
  Ref<EndGameController> endGamemanager;
  /// The fire is prepared anew when currentPlayedLevelCount reaches this value.
  int32_t refreshGrillOnEachlevel = 3;
  /// NextLevel calls since the fire was last prepared anew.
  int32_t currentPlayedLevelCount = 0;
  std::vector<Level> levels;
  Level currentLevel;
  /// Loaded with level index 0, and the fridge not visited since.
  bool firstPlay = false;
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
  void hideHints();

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

  void copyStartingFood();
  void setRecepieOnStations();
  bool isRenewal() const { return currentPlayedLevelCount == refreshGrillOnEachlevel; }
};

}  // namespace ember::game
