#pragma once
// The start-up scene's manager. It keeps itself and the two SDK host objects alive across
// scene loads, sets the frame-rate target, initialises the analytics and social SDKs, sends
// the "Game_Started" progression event 10 s of game time later (from the game scene, since
// it survives the load) and asks for the first game scene before its own first frame.
#include "engine/scene/component.h"

namespace ember::game {

class SplashScene_Manager : public Component {
 public:
  /// Hosts the install-attribution SDK; the game never calls it, it only has to survive.
  Ref<GameObject> attributionSdkObject;
  /// Hosts the analytics SDK.
  Ref<GameObject> analyticsSdkObject;

  void awake() override;
  void start() override;

 private:
  Routine sendGameStartedEvent();
};

}  // namespace ember::game
