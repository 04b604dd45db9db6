#include "engine/data/registry.h"
#include "game/camera/camera_manager.h"

namespace ember::game {

void registerCameraTypes(Registry& registry) {
  registry.component<CameraManager>("CameraManager")
      .field("levelStartCam", &CameraManager::levelStartCam)
      .field("grillPrepCam", &CameraManager::grillPrepCam)
      .field("productPickCam", &CameraManager::productPickCam)
      .field("cookingCam", &CameraManager::cookingCam)
      .method("EnableLevelStartCam", &CameraManager::EnableLevelStartCam);
}

}  // namespace ember::game
