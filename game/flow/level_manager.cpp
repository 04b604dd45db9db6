#include "game/flow/level_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/camera/camera_manager.h"
#include "game/customers/customer.h"
#include "game/customers/customer_manager.h"
#include "game/flow/level_payout.h"
#include "game/flow/plate_judgement.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"
#include "game/kitchen/plate.h"
#include "game/stations/fire_wood_manager.h"
#include "game/stations/hand.h"
#include "game/stations/match_box.h"
#include "game/stations/pouch.h"
#include "game/ui/end_game_controller.h"
#include "game/ui/in_game_ui_controller.h"
#include "game/ui/serve_reward.h"

namespace ember::game {

namespace {

/// What the judgement reads of `plate`; an empty plate when there is none.
ServedPlate servedPlateOf(const Plate* plate) {
  ServedPlate served;
  if (!plate) return served;
  for (const GrillFood* food : plate->GetFoodsOnPlate()) served.mainFoods.push_back(food->cookStatus);
  served.foodTypes = plate->GetFoodTypesOnPlate();
  return served;
}

}  // namespace

void LevelManager::start() {
  FirstPlay();
  SetCurrentLevel();
  managerRoutine = startRoutine(RunManager());
}

void LevelManager::FirstPlay() {
  firstPlay = storedLevelIndex() == 0;
  if (firstPlay) placeStartingFood(gameObject().path());
}

void LevelManager::SetCurrentLevel() { chooseLevel(gameObject().path()); }

Routine LevelManager::RunManager() {
  for (;;) {
    switch (currentLevelState) {
      case LevelState::GrillPrepCamTransitionState: CheckPrepCamTransition(); break;
      case LevelState::ExtinguishGrillState: CheckIfExtinguishCompleted(); break;
      case LevelState::CoalState: CheckCoalStatus(); break;
      case LevelState::FireWoodState: CheckWoodPlacementStatus(); break;
      case LevelState::MatchBoxState: CheckMatchFireStartStatus(); break;
      case LevelState::FanState: CheckFanCompleteStatus(); break;
      case LevelState::CustomerMoveState: CheckCustomerIsArrived(); break;
      case LevelState::ProductPickCamTransition: CheckPickCamTransition(); break;
      case LevelState::ProductPickState: CheckIfPickingCompleted(); break;
      case LevelState::CookCamTransitionState: CheckCookingCamTransition(); break;
      case LevelState::CookAndServeState: CheckServingCompleted(); break;
      case LevelState::None:
      case LevelState::CookAndServeCompleteState: break;
    }
    co_await nextFrame();
  }
}

void LevelManager::SwitchState(LevelState targetState) {
  currentLevelState = targetState;
  Log::trace("levelState", {{"state", valueName(targetState)},
                            {"value", static_cast<int32_t>(targetState)},
                            {"level", storedLevelIndex()}});
  hideHints();
  runEntryAction(targetState);
}

void LevelManager::runEntryAction(LevelState state) {
  const Ref<LevelManager> self(this);
  switch (state) {
    case LevelState::None: break;
    case LevelState::GrillPrepCamTransitionState: cameraManager->EnableGrillPrepCam(); break;
    case LevelState::ExtinguishGrillState:
      grillManager->OpenGrillGrid();
      pouchManager->resetThemAllForRefire();
      fireWoodManager->ResetFireWoodsForReFire(0.2f);
      break;
    case LevelState::CoalState:
      pouchManager->MoveOpenningPoint(isRenewal() ? 1.2f : 0.2f, [self] {
        if (self) self->inGameUIController->TogglePouchTutorial(self->firstPlay);
      });
      break;
    case LevelState::FireWoodState:
      inGameUIController->ToggleMoveWoodTutorial(firstPlay);
      fireWoodManager->EnableWoodPicking();
      break;
    case LevelState::MatchBoxState:
      matchBoxManager->MoveInScene([self] {
        if (self) self->inGameUIController->ToggleFireMatchTutorial(self->firstPlay);
      });
      break;
    case LevelState::FanState:
      matchBoxManager->MoveOutScene();
      fanManager->sendIntoScene(0.2f, [self] {
        if (self) self->inGameUIController->ToggleHandSwipeTutorial(self->firstPlay);
      });
      break;
    case LevelState::CustomerMoveState:
      cameraManager->EnableCookingCam();
      customerManager->SendCustomerToFoodTakePosition(currentLevel.levelRecepie);
      break;
    case LevelState::ProductPickCamTransition:
      cameraManager->EnableProductPickCam(firstPlay ? 0.8f : 1.2f);
      firstPlay = false;
      break;
    case LevelState::ProductPickState: inGameUIController->EnableRecepie(); break;
    case LevelState::CookCamTransitionState:
      grillWoodManager->MoveToGrillPoint(0.5f);
      cameraManager->EnableCookingCam();
      break;
    case LevelState::CookAndServeState: grillWoodManager->EnableInputsOnFoods(); break;
    case LevelState::CookAndServeCompleteState:
      grillWoodManager->DisableInputsOnFoods();
      startRoutine(endGameRoutine());
      break;
  }
}

void LevelManager::CheckPrepCamTransition() {
  if (cameraManager->currentCamState != CameraState::GrillPrepCam) return;
  SwitchState(isRenewal() ? LevelState::ExtinguishGrillState : LevelState::CoalState);
}

void LevelManager::CheckIfExtinguishCompleted() {
  if (fireWoodManager->isAllWoodsResetted()) SwitchState(LevelState::CoalState);
}

void LevelManager::CheckCoalStatus() {
  if (Input::pointerDown() && inGameUIController->IsPouchTutorialEnabled())
    inGameUIController->TogglePouchTutorial(false);
  if (pouchManager->IsPouchOutOfScene()) SwitchState(LevelState::FireWoodState);
}

void LevelManager::CheckWoodPlacementStatus() {
  if (Input::pointerDown() && inGameUIController->IsMoveWoodsTutorialEnabled())
    inGameUIController->ToggleMoveWoodTutorial(false);
  if (fireWoodManager->IsAllWoodsPlaced()) SwitchState(LevelState::MatchBoxState);
}

void LevelManager::CheckMatchFireStartStatus() {
  if (Input::pointerDown() && inGameUIController->IsFireMatchTutorialEnabled())
    inGameUIController->ToggleFireMatchTutorial(false);
  if (!matchBoxManager->IsMatchStartedFire()) return;
  grillManager->startFire();
  SwitchState(LevelState::FanState);
}

void LevelManager::CheckFanCompleteStatus() {
  if (Input::pointerDown() && inGameUIController->IsHandSwipeTutorialEnabled())
    inGameUIController->ToggleHandSwipeTutorial(false);
  if (!fanManager->fanIsDone) return;
  pouchManager->burnThemAll();
  grillManager->CloseGrillGrid();
  renewalDone();
  SwitchState(LevelState::CustomerMoveState);
}

void LevelManager::CheckCustomerIsArrived() {
  Customer* customer = currentCustomer();
  if (!customer || !customer->isCustomerOnFoodPosition) return;
  SwitchState(grillWoodManager->CheckIfWoodEmpty() ? LevelState::ProductPickCamTransition
                                                   : LevelState::CookCamTransitionState);
}

void LevelManager::CheckPickCamTransition() {
  if (cameraManager->currentCamState != CameraState::ProductPickCam) return;
  grillWoodManager->MoveToProductPickPoint();
  SwitchState(LevelState::ProductPickState);
}

void LevelManager::CheckIfPickingCompleted() {
  if (!inGameUIController->IsRefillButtonActive() && !inGameUIController->IsNextButtonActive() &&
      !grillWoodManager->CheckIfWoodEmpty())
    inGameUIController->EnablePickCompleteButton();
}

void LevelManager::CheckCookingCamTransition() {
  if (cameraManager->currentCamState == CameraState::CookingCam) SwitchState(LevelState::CookAndServeState);
}

void LevelManager::CheckServingCompleted() {
  if (!Input::pointerUp()) return;
  Customer* customer = currentCustomer();
  const Plate* plate = customer ? customer->plate.get() : nullptr;
  const size_t served = plate ? plate->GetFoodTypesOnPlate().size() : 0;
  const size_t ordered = currentLevel.levelRecepie ? currentLevel.levelRecepie->foodType.size() : 0;
  if (served == ordered) {
    SwitchState(LevelState::CookAndServeCompleteState);
    return;
  }
  if (grillWoodManager->CheckIfWoodEmpty() && grillManager->IsGrillEmpty()) {
    Log::debug("Game over grill and wood empty.");
    SwitchState(LevelState::CookAndServeCompleteState);
  }
}

void LevelManager::StartLevel() {
  SwitchState(LevelState::GrillPrepCamTransitionState);
  setRecepie(currentLevel.levelRecepie);
}

void LevelManager::PickCompleted() {
  closePicking();
  SwitchState(LevelState::CookCamTransitionState);
}

void LevelManager::NextLevel() {
  clearForNextLevel();
  SetCurrentLevel();
  currentPlayedLevelCount += 1;
  setRecepie(currentLevel.levelRecepie);
  Log::debug("Switch grill prep state here based on renew count.");
  if (isRenewal()) {
    resetFireStations();
    SwitchState(LevelState::GrillPrepCamTransitionState);
  } else {
    SwitchState(LevelState::CustomerMoveState);
  }
}

}  // namespace ember::game

namespace ember::game {

// The judgement of the served plate (judgePlate): its lines, the customer's reaction at once,
// the end-of-level screen 2 s later. The money is added to the player's progress by the
// screen, after its count-up.
Routine LevelManager::endGameRoutine() {
  Customer* customer = currentCustomer();
  const PlateJudgement judgement =
      judgePlate(servedPlateOf(customer ? customer->plate.get() : nullptr),
                 currentLevel.levelRecepie ? *currentLevel.levelRecepie : SO_Recepie{});
  for (const std::string& line : judgement.lines) Log::debug(line);
  if (customer) {
    if (judgement.starCount == 3)
      customer->happyEnding(judgement.verdict);
    else
      customer->sadEnding(judgement.verdict);
  }
  Log::debug(judgement.resultLine);
  const int32_t earnedMoney = levelPayout(currentLevel.earnedMoney, judgement.starCount);
  if (ServeReward* reward = serveReward.get())
    reward->Celebrate(customer ? customer->plate.get() : nullptr, judgement.starCount, earnedMoney);

  co_await seconds(2.0);

  if (EndGameController* screen = endGamemanager.get()) {
    screen->SetResult(judgement.starCount, judgement.verdict, judgement.servedDoneness,
                      currentLevel.levelRecepie ? currentLevel.levelRecepie->foodCookStatus : CookStatus::notCooked);
    screen->EnableEndGameContent(judgement.starCount, earnedMoney);
  }
  Log::debug("Level completed. Display end game result here.");
}

}  // namespace ember::game
