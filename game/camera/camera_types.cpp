/*
 * Makes the camera components loadable from scene data by tying field names to members, and
 * attaches checks that report bad values through the Checker. The camera maths and the per-frame
 * follow rely on what these checks demand.
 */
#include "engine/data/registry.h"
#include "engine/render/camera.h"
#include "game/camera/camera_fit.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_rig.h"

namespace ember::game {

void registerCameraTypes(Registry& registry) {
  // currentCam and currentCamState have no field here because switching sets them while the game
  // runs.
  registry.component<CameraManager>("CameraManager")
      .field("levelStartCam", &CameraManager::levelStartCam)
      .field("grillPrepCam", &CameraManager::grillPrepCam)
      .field("productPickCam", &CameraManager::productPickCam)
      .field("cookingCam", &CameraManager::cookingCam)
      .method("EnableLevelStartCam", &CameraManager::EnableLevelStartCam);
  registry.component<CameraFit>("CameraFit")
      .field("horizontalFieldOfView", &CameraFit::horizontalFieldOfView)
      .field("verticalFieldOfView", &CameraFit::verticalFieldOfView)
      .field("topRoom", &CameraFit::topRoom)
      .field("bottomRoom", &CameraFit::bottomRoom)
      .check([](const CameraFit& fit, Checker& checker) {
        // The negated range also catches NaN, which fails both comparisons; 0 and 170 themselves
        // are refused.
        if (!(fit.horizontalFieldOfView > 0.0f && fit.horizontalFieldOfView < 170.0f))
          checker.fail("horizontalFieldOfView", "must lie between 0 and 170 degrees");
        // This bounds the authored angle, not the result: on a square screen, 50 with a topRoom of
        // 0.2 becomes 50 / 0.8 = 62.5 degrees.
        if (!(fit.verticalFieldOfView > 0.0f && fit.verticalFieldOfView < 170.0f))
          checker.fail("verticalFieldOfView", "must lie between 0 and 170 degrees");
      });
  registry.component<CameraRig>("CameraRig")
      .field("cameraManager", &CameraRig::cameraManager)
      .field("blendSpeed", &CameraRig::blendSpeed)
      .check([](const CameraRig& rig, Checker& checker) {
        // Without a manager update() returns at once and the view never moves.
        if (!rig.cameraManager) checker.fail("cameraManager", "name the CameraManager whose stations the rig follows");
        if (!rig.getComponent<Camera>()) checker.fail("", "the rig's object carries the Camera that renders");
      });
}

}  // namespace ember::game
