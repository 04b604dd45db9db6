// The doneness as a player sees it: five steaks on the shipped grill, raw, rare, medium, well
// done and charred, drawn by the real renderer from the cooking view. Each class must be told
// apart from its neighbours on the steak itself, and a charred steak must be close to black.
// The frame is written to look-shots/grill-doneness.png in the build folder (skipped without a
// GL 3.3 context).
#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

#include "app/engine_modules.h"
#include "engine/core/log.h"
#include "engine/data/data.h"
#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl.h"
#include "engine/store/settings_store.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_rig.h"
#include "game/flow/level_manager.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"
#include "game/register.h"
#include "tests/engine/gl_scene.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using namespace ember::game;

namespace {

struct Doneness {
  const char* name;
  float amount;  ///< both sides
};
constexpr Doneness kRow[] = {{"raw", 0.0f}, {"rare", 0.22f}, {"medium", 0.5f}, {"well done", 0.75f}, {"charred", 1.0f}};
constexpr int kWidth = 540;
constexpr int kHeight = 960;

TEST(DonenessLook, EachClassReadsApartOnTheGrill) {
  setenv("LP_NUM_THREADS", "0", 0);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  registerGameTypes();
  std::unique_ptr<Window> window;
  {
    ScopedCapture quiet(LogChannel::Error);
    window = Window::open({.width = kWidth, .height = kHeight, .offscreen = true});
  }
  if (!window) GTEST_SKIP() << "no GL 3.3 core context on this machine";
  Assets assets{EMBER_SOURCE_DIR "/assets"};
  auto backend = makeGlBackend(*window, assets);
  ASSERT_NE(backend, nullptr);
  GlBackend& gl = *backend;
  test::TempDir dataDir;
  SettingsStore store = SettingsStore::open(dataDir.path());
  SettingsStore::setCurrent(&store);
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  ScriptedInput input(kWidth, kHeight);
  engine.setInputSource(&input);
  app::addEngineModules(engine, dataDir.path(), std::move(backend), {.headless = true});
  SceneLoader loader{assets};
  loader.install(engine);
  ASSERT_TRUE(engine.loadSceneNow(1));
  engine.tick();
  World& w = engine.world();
  LevelManager& levels = *w.find("/Managers")->getComponent<LevelManager>();
  Grid& grid = *levels.grillManager->currentGrid;
  grid.transform().setLocalEulerAngles({0, 0, 0});
  levels.grillManager->startFire();
  w.find("/MainCamera")->getComponent<CameraRig>()->blendSpeed = 0.0f;
  levels.cameraManager->EnableCookingCam();

  const PrefabRef<GrillFood>& steak = levels.startingFood;
  std::vector<GrillFood*> foods;
  for (size_t i = 0; i < std::size(kRow); ++i) {
    GameObject* copy = steak.instantiate(&grid.transform());
    ASSERT_NE(copy, nullptr);
    // Along the grid's bars, 0.24 apart, the steak's long side across them.
    copy->transform().setLocalPosition({-0.35f, 0.03f, 0.48f - 0.24f * static_cast<float>(i)});
    copy->transform().setLocalEulerAngles({0, 90, 0});
    GrillFood& food = *copy->getComponent<GrillFood>();
    food.cookSpeed = 0.0f;
    food.frontCookAmount = food.backCookAmount = kRow[i].amount;
    food.isOnGrill = true;
    foods.push_back(&food);
  }
  // The cooking step writes the side on the grill: one frame on each side shows both.
  engine.tick();
  for (GrillFood* food : foods) food->currentCookSide = GrillFood::CookSide::back;
  for (int i = 0; i < 30; ++i) engine.tick();

  const PixelImage image = gl.readPixels();
  std::filesystem::create_directories("look-shots");
  EXPECT_TRUE(gl.screenshot("look-shots/grill-doneness.png"));

  glm::vec3 seen[std::size(kRow)];
  for (size_t i = 0; i < std::size(kRow); ++i) {
    const glm::vec3 top = foods[i]->transform().position() + glm::vec3(0, 0.035f, 0);
    const glm::vec3 p = Camera::main()->worldToScreenPoint(top, kWidth, kHeight);
    seen[i] = test::meanColor(image, {static_cast<int>(p.x), static_cast<int>(p.y)}, 3);
  }
  for (size_t i = 0; i + 1 < std::size(kRow); ++i)
    EXPECT_GT(glm::length(seen[i] - seen[i + 1]), 0.08f) << kRow[i].name << " vs " << kRow[i + 1].name;
  // Medium is no longer red meat: much less red over green than raw.
  EXPECT_LT(seen[2].x - seen[2].y, 0.6f * (seen[0].x - seen[0].y));
  EXPECT_LT(test::luminance(seen[3]), test::luminance(seen[2]));
  EXPECT_LT(test::luminance(seen[4]), 0.5f * test::luminance(seen[3]));
  SettingsStore::setCurrent(nullptr);
}

}  // namespace
