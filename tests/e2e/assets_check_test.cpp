#include <gtest/gtest.h>

#include "engine/data/data.h"
#include "engine/loop/engine.h"
#include "engine/render/camera.h"
#include "game/register.h"

using namespace ember;

namespace {

void registerAll() {
  static const bool once = (game::registerGameTypes(), true);
  (void)once;
}

TEST(ShippedAssets, PassTheCheck) {
  registerAll();
  const std::vector<std::string> faults = checkAssets(EMBER_SOURCE_DIR "/assets");
  for (const std::string& line : faults) ADD_FAILURE() << line;
}

TEST(ShippedAssets, StartUpSceneLoadsWithItsCamera) {
  registerAll();
  Engine engine({.fixedDeltaTime = true});
  Assets assets(EMBER_SOURCE_DIR "/assets");
  SceneLoader loader(assets);
  loader.install(engine);
  ASSERT_TRUE(engine.loadSceneNow(0));
  GameObject* splash = engine.world().find("/SplashScene");
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(Camera::main(), splash->getComponent<Camera>());
}

}  // namespace
