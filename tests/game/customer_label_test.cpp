// The customer's world-space labels turn each frame to look at the point (label - camera),
// so their forward axis runs from the camera towards the world origin wherever they stand.
#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "engine/render/camera.h"
#include "game/customers/ui_look_at.h"

namespace ember::game::testing {
namespace {

struct LabelCase {
  const char* name;
  glm::vec3 camera;
  glm::vec3 label;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class CustomerLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(CustomerLabelTest, ForwardRunsFromTheCameraTowardsTheOrigin) {
  const LabelCase& c = GetParam();
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  World& w = engine.world();
  GameObject& camObject = w.createObject("Camera");
  camObject.transform().setPosition(c.camera);
  Camera& camera = camObject.addComponent<Camera>();
  GameObject& labelObject = w.createObject("Label");
  labelObject.transform().setPosition(c.label);
  UILookAt& look = labelObject.addComponent<UILookAt>();

  engine.tick();
  EXPECT_EQ(look.mainCam.get(), &camera);
  const glm::vec3 expected = glm::normalize(-c.camera);
  EXPECT_NEAR(glm::dot(labelObject.transform().forward(), expected), 1.0f, 1e-5f);

  // It follows the camera each frame.
  camObject.transform().setPosition(c.camera + glm::vec3(2.0f, 0.0f, 0.0f));
  engine.tick();
  EXPECT_NEAR(glm::dot(labelObject.transform().forward(), glm::normalize(-(c.camera + glm::vec3(2.0f, 0.0f, 0.0f)))),
              1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Customer, CustomerLabelTest,
    ::testing::Values(LabelCase{"NearTheOrigin", {0.0f, 3.0f, -5.0f}, {0.0f, 1.0f, 0.0f}},
                      // Far from the origin it does not face the camera: the aim ignores where it stands.
                      LabelCase{"AsideFromTheOrigin", {0.0f, 3.0f, -5.0f}, {4.0f, 1.5f, 2.0f}},
                      LabelCase{"CameraAbove", {1.0f, 6.0f, 1.0f}, {0.5f, 1.0f, 0.0f}}));

}  // namespace
}  // namespace ember::game::testing
