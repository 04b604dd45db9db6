/*
 * Keeps one camera station active at a time and notes, after a settling delay, which one is in
 * place. The public calls lead to SwitchCamera, the fridge view by way of a timed routine, and
 * each successful switch starts its own report. The report works from currentCam, so that must be
 * set before the routine starts.
 */
#include "game/camera/camera_manager.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace ember::game {

void CameraManager::start() {
  for (const Ref<GameObject>* cam : {&levelStartCam, &grillPrepCam, &cookingCam})
    if (GameObject* o = cam->get()) o->setActive(false);
  SwitchCamera(levelStartCam);
}

void CameraManager::EnableGrillPrepCam() { SwitchCamera(grillPrepCam); }
void CameraManager::EnableCookingCam() { SwitchCamera(cookingCam); }
void CameraManager::EnableLevelStartCam() { SwitchCamera(levelStartCam); }

void CameraManager::EnableProductPickCam(float delay) { startRoutine(switchAfter(delay, productPickCam)); }

// The station is taken by value because the routine goes on after its caller has returned.
Routine CameraManager::switchAfter(float delay, Ref<GameObject> targetCam) {
  co_await seconds(delay);
  SwitchCamera(targetCam);
}

void CameraManager::SwitchCamera(const Ref<GameObject>& targetCam) {
  GameObject* target = targetCam.get();
  // An unset station leaves the current view active and starts no report.
  if (!target) {
    Log::error("CameraManager '" + gameObject().path() + "': a camera station is not set; author all four views");
    return;
  }
  // Off before on, so switching to the station already in use still ends with it active.
  if (GameObject* previous = currentCam.get()) previous->setActive(false);
  target->setActive(true);
  currentCam = targetCam;
  startRoutine(reportStation());
}

// Reads currentCam when it fires, not when it was started: a later switch wins.
Routine CameraManager::reportStation() {
  co_await seconds(kSettleTime);
  const Ref<GameObject> cam = currentCam;
  // levelStartCam matches no branch, so after a switch to it currentCamState keeps its earlier
  // value.
  if (cam == grillPrepCam)
    currentCamState = CameraState::GrillPrepCam;
  else if (cam == productPickCam)
    currentCamState = CameraState::ProductPickCam;
  else if (cam == cookingCam)
    currentCamState = CameraState::CookingCam;
}

}  // namespace ember::game
