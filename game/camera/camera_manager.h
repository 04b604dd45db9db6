#pragma once
// Switches between the four fixed camera stations by their objects' active flags, and reports
// 0.7 s after each switch which station is in place, so the level flow can wait for the view
// to settle. Each switch has its own report; reports of close switches run side by side.
#include "engine/scene/component.h"
#include "game/core/vocabulary.h"

namespace ember::game {

class CameraManager : public Component {
 public:
  /// Seconds of game time from a switch to its report.
  static constexpr float kSettleTime = 0.7f;

  Ref<GameObject> levelStartCam;
  Ref<GameObject> grillPrepCam;
  /// Authored inactive.
  Ref<GameObject> productPickCam;
  Ref<GameObject> cookingCam;
  /// The station switched to last.
  Ref<GameObject> currentCam;
  /// The station reported as in place; kept through a switch until that switch reports.
  CameraState currentCamState = CameraState::None;

  void start() override;

  void EnableGrillPrepCam();
  void EnableCookingCam();
  /// Switches to the fridge view after `delay` seconds of game time.
  void EnableProductPickCam(float delay);
  void EnableLevelStartCam();

 private:
  void SwitchCamera(const Ref<GameObject>& targetCam);
  Routine switchAfter(float delay, Ref<GameObject> targetCam);
  Routine reportStation();
};

}  // namespace ember::game
