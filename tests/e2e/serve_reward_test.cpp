// A serve as the player sees it in the shipped kitchen: the plate pops, a good one sparkles,
// coins fly from the plate to the money display and the customer acts the verdict out and comes
// to rest, all of it over before the end screen opens, which opens 2 s after the verdict as it
// always has. Driven through the level flow: a plate is laid, the release judges it.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/camera/camera_manager.h"
#include "game/customers/customer.h"
#include "game/customers/customer_manager.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/plate.h"
#include "game/ui/end_game_controller.h"
#include "game/ui/serve_reward.h"
#include "tests/e2e/shipped_kitchen.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using namespace ember::game;

namespace {

constexpr int kWidth = 540, kHeight = 960;
/// The end screen opens this many frames of 1/60 s after the verdict.
constexpr int kEndScreenFrame = 120;

struct ServeCase {
  const char* name;
  CookStatus served;
  int32_t reward;  ///< the level's money before the stars take their share
  int stars;
  const char* reaction;  ///< the customer's animator state while it reacts
  size_t coins;
  bool sparkles;
};

void PrintTo(const ServeCase& c, std::ostream* os) { *os << c.name; }

/// Where a screen-space rect's centre is, in screen pixels.
glm::vec2 centreOf(const UiRect& rect) {
  std::array<glm::vec2, 4> corners;
  EXPECT_TRUE(rect.screenCorners(kWidth, kHeight, corners));
  return (corners[0] + corners[2]) * 0.5f;
}

class ServeReward_ : public ::testing::TestWithParam<ServeCase> {};

TEST_P(ServeReward_, PlaysOutFromThePlateToTheMoneyAndRestsBeforeTheEndScreen) {
  const ServeCase& c = GetParam();
  test::TempDir data;
  test::ShippedKitchen k(data.path(), 1);
  ASSERT_TRUE(k.loaded);
  ScriptedInput input{kWidth, kHeight};
  k.engine.setInputSource(&input);
  k.engine.tick();
  LevelManager& levels = *k.levels;
  levels.cameraManager->EnableCookingCam();

  // The customer waits at the serving point with a one-food order and the food on its plate.
  CustomerManager& line = *levels.customerManager;
  Customer& customer = *line.customerList.front();
  customer.gameObject().setActive(true);
  customer.transform().setPosition(line.customerTakeFoodPoint->transform().position());
  line.CurrentCustomer(&customer);
  levels.currentLevel = levels.levels.front();
  levels.currentLevel.earnedMoney = c.reward;
  ASSERT_EQ(levels.currentLevel.levelRecepie->foodType.size(), 1u);
  FoodPlacementPoint& slot = *customer.plate->placementPoints.front();
  levels.startingFood.instantiate(&slot.transform());
  for (int i = 0; i < 60; ++i) k.engine.tick();  // the food registers, the camera settles
  ASSERT_NE(slot.food.get(), nullptr);
  GrillFood& food = *slot.food;
  food.stopInputSystem();
  food.cookStatus = c.served == CookStatus::notCooked ? CookStatus::notCooked
                                                        : levels.currentLevel.levelRecepie->foodCookStatus;

  Plate& plate = *customer.plate;
  Animator& pop = *plate.getComponent<Animator>();
  const ParticleSystem& sparkle = *plate.getComponent<ParticleSystem>();
  Animator& body = *customer.getComponent<Animator>();
  ServeReward& reward = *k.engine.world().find("/Overlay")->getComponent<ServeReward>();
  const UiRect& counter = *reward.moneyTarget;
  const glm::vec2 counterSize = counter.size;
  GameObject& endScreen = *k.engine.world().find("/Overlay")->getComponent<EndGameController>()->content;
  ASSERT_FALSE(endScreen.activeSelf());

  // A release anywhere ends the serving: the plate holds what the order lists.
  levels.currentLevelState = LevelState::CookAndServeState;
  input.tap(Time::frameCount() + 1, {20.0f, 20.0f});
  for (int i = 0; i < 3 && levels.currentLevelState != LevelState::CookAndServeCompleteState; ++i) k.engine.tick();
  ASSERT_EQ(levels.currentLevelState, LevelState::CookAndServeCompleteState);

  const glm::vec3 plateAt = Camera::main()->worldToScreenPoint(plate.transform().position(), kWidth, kHeight);
  const glm::vec2 plateOnScreen{plateAt.x, plateAt.y};
  // Per coin: where it was first and last seen in flight, and when it landed.
  std::vector<std::optional<glm::vec2>> firstSeen(reward.coins.size()), lastSeen(reward.coins.size());
  std::vector<int> landedAt(reward.coins.size(), -1);
  float biggestPlate = 1.0f, biggestCounter = 1.0f;
  bool reacted = false, sparkled = false;
  int restedAt = -1;
  for (int frame = 1; frame <= kEndScreenFrame; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    ASSERT_FALSE(endScreen.activeSelf()) << "the end screen waits its 2 s";
    for (size_t i = 0; i < reward.coins.size(); ++i) {
      const UiRect& coin = *reward.coins[i];
      if (coin.gameObject().activeSelf()) {
        const glm::vec2 at = centreOf(coin);
        if (!firstSeen[i]) firstSeen[i] = at;
        lastSeen[i] = at;
      } else if (lastSeen[i] && landedAt[i] < 0) {
        landedAt[i] = frame;
      }
    }
    biggestPlate = std::max(biggestPlate, plate.transform().localScale().x);
    biggestCounter = std::max(biggestCounter, counter.size.x / counterSize.x);
    sparkled = sparkled || sparkle.particleCount() > 0;
    reacted = reacted || body.isInState(c.reaction);
    if (restedAt < 0 && reacted && body.isInState(c.reaction) && body.normalizedTime() >= 1.0f) restedAt = frame;
    k.engine.tick();
  }
  EXPECT_TRUE(endScreen.activeSelf()) << "the end screen opens 2 s after the verdict";

  // The plate popped past its size and is back at it.
  EXPECT_GT(biggestPlate, 1.15f);
  EXPECT_FLOAT_EQ(plate.transform().localScale().x, 1.0f);
  EXPECT_TRUE(pop.isInState("Rest"));
  EXPECT_EQ(sparkled, c.sparkles);

  // The coins: as many as the result earns, each from the plate to the money display, landed
  // before the end screen; the display's coin swelled at the landings and is back at its size.
  size_t flew = 0;
  const float near = 0.06f * kHeight;
  for (size_t i = 0; i < reward.coins.size(); ++i) {
    if (!firstSeen[i]) continue;
    ++flew;
    SCOPED_TRACE("coin " + std::to_string(i));
    EXPECT_LT(glm::distance(*firstSeen[i], plateOnScreen), near) << "leaves from the plate";
    EXPECT_LT(glm::distance(*lastSeen[i], centreOf(counter)), near) << "arrives at the money display";
    EXPECT_GT(landedAt[i], 0);
    EXPECT_LT(landedAt[i], kEndScreenFrame);
    EXPECT_FALSE(reward.coins[i]->gameObject().activeSelf());
  }
  EXPECT_EQ(flew, c.coins);
  if (c.coins > 0) {
    EXPECT_GT(biggestCounter, 1.1f);
  }
  EXPECT_EQ(counter.size, counterSize);

  // The customer acted the verdict out, and its clip had ended, at rest, before it turns away.
  EXPECT_TRUE(reacted);
  EXPECT_GT(restedAt, 0);
  EXPECT_LT(restedAt, kEndScreenFrame);
  if (c.stars == 3) {
    EXPECT_EQ(customer.transform().find("Body")->localPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(customer.transform().find("Body/ArmL")->localEulerAngles().x, 290.0f, 1e-3f)
        << "holding the plate again";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Serve, ServeReward_,
    ::testing::Values(ServeCase{"ThreeStars", CookStatus::wellDone, 250, 3, "Happy", 9, true},
                      ServeCase{"OneStar", CookStatus::notCooked, 250, 1, "Sad", 3, false},
                      // One star of a small reward loses money: no coin flies for it.
                      ServeCase{"OneStarAtALoss", CookStatus::notCooked, 150, 1, "Sad", 0, false}),
    [](const ::testing::TestParamInfo<ServeCase>& info) { return std::string(info.param.name); });

}  // namespace
