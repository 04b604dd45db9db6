/*
 * Checks how a CameraRig carries one camera between the stations a CameraManager selects. RigScene
 * gives four stations distinct positions and lenses and runs one tick, in which the rig takes the
 * first station; a test then switches station and ticks. The rig takes over position, rotation and
 * field of view, easing over several frames with a positive blendSpeed and jumping with zero.
 */
#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "engine/render/camera.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_rig.h"

using namespace ember;
using namespace ember::game;

namespace {

class RigScene {
 public:
  explicit RigScene(float blendSpeed) {
    World& w = engine.world();
    w.beginBuild();
    auto& rigObject = w.createObject("Rig");
    camera = &rigObject.addComponent<Camera>();
    rig = &rigObject.addComponent<CameraRig>();
    rig->blendSpeed = blendSpeed;
    auto& root = w.createObject("Stations");
    cams = &root.addComponent<CameraManager>();
    rig->cameraManager = cams;
    GameObject* stations[4];
    const char* names[4] = {"LevelStart", "GrillPrep", "ProductPick", "Cooking"};
    for (int i = 0; i < 4; ++i) {
      stations[i] = &w.createObject(names[i], &root.transform());
      // Station i stands at x = 10 * i with a field of view of 40 + 10 * i, so Cooking (i = 3) is
      // at x 30 with 70 degrees, the targets of the easing test.
      stations[i]->transform().setPosition({float(i) * 10.0f, 1.0f, -2.0f});
      auto& lens = stations[i]->addComponent<Camera>();
      lens.fieldOfView = 40.0f + float(i) * 10.0f;
      // The station's Camera is here for its lens values; left enabled, it could compete with the
      // rig's camera for Camera::main().
      lens.setEnabled(false);
    }
    stations[2]->setActive(false);
    stations[3]->transform().setEulerAngles({30.0f, 0.0f, 0.0f});
    cams->levelStartCam = stations[0];
    cams->grillPrepCam = stations[1];
    cams->productPickCam = stations[2];
    cams->cookingCam = stations[3];
    w.endBuild();
    engine.tick();
  }
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  Camera* camera = nullptr;
  CameraRig* rig = nullptr;
  CameraManager* cams = nullptr;
};

TEST(CameraRig, TakesTheFirstStationAtOnceAndStaysTheMainCamera) {
  RigScene s(6.0f);
  EXPECT_EQ(s.camera->transform().position(), glm::vec3(0.0f, 1.0f, -2.0f));
  EXPECT_FLOAT_EQ(s.camera->fieldOfView, 40.0f);
  s.cams->EnableCookingCam();
  s.engine.tick();
  EXPECT_EQ(Camera::main(), s.camera);
}

TEST(CameraRig, EasesTowardTheNewStationAndSettlesOnItsPoseAndLens) {
  RigScene s(6.0f);
  s.cams->EnableCookingCam();
  s.engine.tick();
  const float first = s.camera->transform().position().x;
  EXPECT_GT(first, 0.0f);
  // One frame has to move the camera, but by less than a fifth of the 30 units.
  EXPECT_LT(first, 30.0f * 0.2f);
  for (int i = 0; i < 120; ++i) s.engine.tick();
  EXPECT_NEAR(s.camera->transform().position().x, 30.0f, 1e-3f);
  EXPECT_NEAR(s.camera->transform().eulerAngles().x, 30.0f, 1e-2f);
  EXPECT_NEAR(s.camera->fieldOfView, 70.0f, 1e-3f);
}

TEST(CameraRig, WithoutABlendSpeedItJumps) {
  RigScene s(0.0f);
  s.cams->EnableGrillPrepCam();
  s.engine.tick();
  EXPECT_EQ(s.camera->transform().position(), glm::vec3(10.0f, 1.0f, -2.0f));
}

}  // namespace
