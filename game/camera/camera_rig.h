#pragma once
// The camera that renders follows the station the CameraManager switched to last. The stations
// are posed objects (a Camera on one, authored disabled, lends its field of view), so the rig's
// camera stays the main camera for the whole scene and every component that takes
// Camera::main() before its first frame casts its rays from the view on screen. The follow
// eases in: it is the blend between the fixed views.
#include "engine/scene/component.h"
#include "game/camera/camera_manager.h"

namespace ember::game {

class CameraRig : public Component {
 public:
  Ref<CameraManager> cameraManager;
  /// Per second: the share of the way left that is covered grows as 1 - e^(-blendSpeed t).
  /// 0 or less jumps onto the station at once.
  float blendSpeed = 6.0f;

  void update() override;

 private:
  /// Set once the rig has taken its first station's pose; the first one is taken at once.
  bool placed_ = false;
};

}  // namespace ember::game
