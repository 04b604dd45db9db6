#pragma once
// Keeps a world-space label turned to the camera so that its text reads face-on.
#include "engine/scene/component.h"

namespace ember {
class Camera;
}  // namespace ember

namespace ember::game {

class UILookAt : public Component {
 public:
  /// The scene's main camera, taken before the first frame.
  Ref<Camera> mainCam;

  void start() override;
  void update() override;
};

}  // namespace ember::game
