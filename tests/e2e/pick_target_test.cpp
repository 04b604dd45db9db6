// Every food is big enough for a finger where it can be picked up: in the fridge's view (the
// products in their boxes) and in the cooking view (on the board and on the closed grill), at
// the 540x960 portrait window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/flow/level_manager.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/fridge.h"
#include "game/kitchen/fridge_box.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"
#include "tests/e2e/shipped_kitchen.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using namespace ember::game;

namespace {

constexpr float kWidth = 540.0f, kHeight = 960.0f;
/// The smallest target a finger is sure to hit.
constexpr float kFingerPixels = 44.0f;

const char* const kKinds[] = {"meat", "spoiledMeat", "fish", "sausage", "chicken", "pepper", "eggplant", "onion"};

class PickTarget : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(k.loaded);
    ASSERT_NE(levels, nullptr);
  }

  Camera& station(const std::string& name) {
    GameObject* o = engine.world().find("/Cameras/" + name);
    EXPECT_NE(o, nullptr) << name;
    return *o->getComponent<Camera>();
  }

  /// The width and height in pixels of the screen rect around a food's pick box.
  static glm::vec2 pixelsOf(const GrillFood& food, const Camera& view) {
    const auto* box = food.gameObject().getComponent<BoxCollider>();
    glm::vec2 lo(1e9f), hi(-1e9f);
    const glm::mat4 world = food.transform().localToWorldMatrix();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
      const glm::vec3 p = glm::vec3(world * glm::vec4(box->center + sign * box->size, 1.0f));
      const glm::vec3 s = view.worldToScreenPoint(p, kWidth, kHeight);
      lo = glm::min(lo, glm::vec2(s));
      hi = glm::max(hi, glm::vec2(s));
    }
    return hi - lo;
  }

  /// A copy of every food kind in `slot`, measured in `view`, then removed.
  void expectEveryKindPickableIn(FoodPlacementPoint& slot, const Camera& view, const std::string& where) {
    for (const char* kind : kKinds) {
      Faults faults;
      const auto prefab = assets.load<PrefabAsset>(std::string("prefabs/food_") + kind + ".json", faults);
      ASSERT_NE(prefab, nullptr) << kind;
      GameObject* copy = instantiatePrefab(prefab.get(), &slot.transform());
      ASSERT_NE(copy, nullptr);
      if (GameObject* guide = slot.foodRotationGuide.get())
        copy->transform().setLocalRotation(guide->transform().localRotation());
      const glm::vec2 size = pixelsOf(*copy->getComponent<GrillFood>(), view);
      EXPECT_GE(std::min(size.x, size.y), kFingerPixels) << kind << " " << where << ": " << size.x << " x " << size.y;
      engine.world().destroyImmediate(*copy);
    }
  }

  test::TempDir dataDir;
  test::ShippedKitchen k{dataDir.path()};
  Engine& engine = k.engine;
  Assets& assets = k.assets;
  LevelManager* levels = k.levels;
};

TEST_F(PickTarget, EveryProductInTheFridgeIsFingerSized) {
  const Camera& view = station("ProductPickCam");
  engine.tick();  // the products take their slots before their first frame
  int measured = 0;
  for (const Ref<FridgeBox>& box : levels->fridgeManager->fridgeBoxes)
    for (const Ref<FoodPlacementPoint>& slot : box->fppList)
      if (const GrillFood* food = slot->food.get()) {
        const glm::vec2 size = pixelsOf(*food, view);
        EXPECT_GE(std::min(size.x, size.y), kFingerPixels)
            << box->fridgeBoxID << " " << slot->gameObject().name() << ": " << size.x << " x " << size.y;
        ++measured;
      }
  EXPECT_GT(measured, 20);
}

TEST_F(PickTarget, EveryKindIsFingerSizedOnTheBoardAndTheClosedGrill) {
  const Camera& view = station("CookingCam");
  for (const Ref<FoodPlacementPoint>& slot : levels->grillWoodManager->foodPlacementPoints) {
    slot->ResetPlacementPoint();
    expectEveryKindPickableIn(*slot, view, "on board " + slot->gameObject().name());
  }
  Grid& grid = *levels->grillManager->currentGrid;
  grid.transform().setLocalEulerAngles({0, 0, 0});
  for (const Ref<FoodPlacementPoint>& slot : grid.placementPoints)
    expectEveryKindPickableIn(*slot, view, "on grill " + slot->gameObject().name());
}

}  // namespace
