#include "game/ui/splash_scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "engine/sdk/sdk.h"

namespace ember::game {

void SplashScene_Manager::awake() {
  dontDestroyOnLoad(gameObject());
  if (GameObject* host = attributionSdkObject.get()) dontDestroyOnLoad(*host);
  if (GameObject* host = analyticsSdkObject.get()) dontDestroyOnLoad(*host);
}

void SplashScene_Manager::start() {
  Time::setTargetFrameRate(60);
  Analytics::initialize();
  startRoutine(sendGameStartedEvent());
  SocialSdk::initialize([] { Log::debug("FacebookInitializationCompletedSuccessfully"); });
  Log::setDebugEnabled(true);
  SceneManager::loadScene(SceneManager::activeSceneBuildIndex() + 1);
}

Routine SplashScene_Manager::sendGameStartedEvent() {
  co_await seconds(10.0);
  Analytics::progressionEvent(ProgressionStatus::Start, "Game_Started");
}

}  // namespace ember::game
