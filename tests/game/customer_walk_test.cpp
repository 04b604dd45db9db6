// The customer's walks and turns: arrival, the turn to the kitchen, a walk interrupted by
// another, the out-of-scene walk's log lines and a turn that must end even when single
// precision cannot close it.
#include <cmath>

#include <gtest/gtest.h>

#include "customer_rig.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace ember::game::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;

float angleBetween(const glm::quat& a, const glm::quat& b) {
  return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b))));
}

struct WalkCase {
  const char* name;
  glm::vec3 start;
  glm::vec3 target;
  int framesToArrive;  ///< ticks after MovePosition until the arrival actions have run
                       ///< (arrival: within the position equality, or landed on the point)
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class CustomerWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(CustomerWalkTest, ArrivesExactlyAndThenWaitsAtTheServingPoint) {
  const WalkCase& c = GetParam();
  CustomerRig rig;
  rig.finish();
  rig.tick();  // a frame has run, so the walk's first step moves by a whole frame
  rig.customer->transform().setPosition(c.start);

  rig.customer->MovePosition(c.target, PositionType::foodPosition);
  EXPECT_EQ(rig.customer->spawnPosition, c.start);
  for (int frame = 0; frame < c.framesToArrive; ++frame) {
    EXPECT_FALSE(rig.customer->isCustomerOnFoodPosition) << "frame " << frame;
    EXPECT_TRUE(rig.animator->getBool("Walk")) << "frame " << frame;
    if (frame == 0 && c.start != c.target) {
      // It looked at the serving point before its first step.
      EXPECT_NEAR(glm::dot(rig.customer->transform().forward(), glm::normalize(c.target - c.start)), 1.0f, 1e-5f);
    }
    rig.tick();
  }
  EXPECT_TRUE(rig.customer->isCustomerOnFoodPosition);
  EXPECT_FALSE(rig.animator->getBool("Walk"));
  EXPECT_TRUE(math::positionsEqual(rig.customer->transform().localPosition(), c.target));
  EXPECT_FALSE(rig.routineRunning(rig.customer->moveRoutine));

  // Then it turns to face the kitchen along (0, 0, -1) and the turn ends.
  EXPECT_TRUE(rig.routineRunning(rig.customer->rotateRoutine) ||
              std::abs(glm::dot(rig.customer->transform().rotation(), math::lookRotation({0, 0, -1}))) >= 1.0f);
  rig.tick(120);
  EXPECT_FALSE(rig.routineRunning(rig.customer->rotateRoutine));
  EXPECT_NEAR(glm::dot(rig.customer->transform().forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-6f);
  EXPECT_TRUE(math::positionsEqual(rig.customer->transform().localPosition(), c.target));
}

INSTANTIATE_TEST_SUITE_P(
    Customer, CustomerWalkTest,
    ::testing::Values(
        // 1.5 units at 1.5 units/s: 60 steps of 0.025, the last landing on the point.
        WalkCase{"OneSecondWalk", {0, 0, 3}, {0, 0, 1.5f}, 60},
        // 0.9 units: 36 steps; rounding leaves the last one a hair short, within position equality.
        WalkCase{"SideWalk", {1.2f, 0, 1}, {0.3f, 0, 1}, 36},
        // Already there: "Walk" is set and cleared in the first step, arrival runs at once.
        WalkCase{"StartsAtItsTarget", {0.5f, 0, 1}, {0.5f, 0, 1}, 0}));

TEST(CustomerWalk, ATurnCoversItsFractionOfTheRemainingAngleEachFrame) {
  CustomerRig rig;
  rig.finish();
  rig.tick();
  const glm::vec3 point{0.0f, 0.0f, 2.0f};
  rig.customer->transform().setPosition(point);
  rig.customer->transform().setRotation(math::fromEuler({0.0f, 90.0f, 0.0f}));  // facing +x
  const glm::quat goal = math::lookRotation({0, 0, -1});

  rig.customer->MovePosition(point, PositionType::foodPosition);  // arrives at once, starts the turn
  // The first step ran inside the call: 90 degrees less one sixth.
  EXPECT_NEAR(glm::degrees(angleBetween(rig.customer->transform().rotation(), goal)), 90.0f * 5.0f / 6.0f, 1e-3f);
  rig.tick();
  EXPECT_NEAR(glm::degrees(angleBetween(rig.customer->transform().rotation(), goal)), 90.0f * 25.0f / 36.0f, 1e-3f);
  int frames = 0;
  while (rig.routineRunning(rig.customer->rotateRoutine) && frames < 1000) {
    rig.tick();
    ++frames;
  }
  EXPECT_LT(frames, 100);
  EXPECT_GE(std::abs(glm::dot(rig.customer->transform().rotation(), goal)), 1.0f);
}

/// Leaves `t` at a rotation next to `goal` (a few float steps off in each component) that a
/// turn step through the transform no longer moves, although its dot with the goal reads below
/// 1: a turn that ended only on "dot == 1" would wait there for ever. False when there is none.
bool findStuckRotation(Transform& t, const glm::quat& goal) {
  const float factor = 10.0f * kDt;
  for (int a = -3; a <= 3; ++a)
    for (int b = -3; b <= 3; ++b)
      for (int c = -3; c <= 3; ++c)
        for (int d = -3; d <= 3; ++d) {
          glm::quat q = goal;
          const int steps[4] = {a, b, c, d};
          for (int i = 0; i < 4; ++i)
            for (int s = 0; s < std::abs(steps[i]); ++s) q[i] = std::nextafter(q[i], steps[i] > 0 ? 2.0f : -2.0f);
          t.setRotation(q);
          const glm::quat candidate = t.rotation();
          if (std::abs(glm::dot(candidate, goal)) >= 1.0f) continue;
          t.setRotation(math::slerp(candidate, goal, factor));
          const bool stuck = t.rotation() == candidate;
          t.setRotation(candidate);
          if (stuck && t.rotation() == candidate) return true;
        }
  return false;
}

TEST(CustomerWalk, ATurnThatSinglePrecisionCannotCloseStillEnds) {
  CustomerRig rig;
  rig.finish();
  rig.tick();
  Transform& body = rig.customer->transform();
  // Such rotations exist next to some goals only; take the first exit that has one.
  glm::vec3 exit{0.0f};
  bool found = false;
  for (int k = 0; k < 40 && !found; ++k) {
    exit = {3.0f + 0.1f * static_cast<float>(k), 0.4f, -2.0f};
    found = findStuckRotation(body, math::lookRotation(exit));
  }
  ASSERT_TRUE(found);
  const glm::quat stuck = body.rotation();

  rig.customer->MovePosition(exit, PositionType::outofScenePosition);  // turns towards exit - origin
  rig.tick(2);
  EXPECT_FALSE(rig.routineRunning(rig.customer->rotateRoutine));
  EXPECT_EQ(body.rotation(), stuck);
  EXPECT_TRUE(rig.routineRunning(rig.customer->moveRoutine));  // the walk goes on
}

TEST(CustomerWalk, AnOutOfSceneWalkTurnsWhileWalkingAndLogsBothEnds) {
  CustomerRig rig;
  rig.finish();
  rig.tick();
  ScopedCapture debug(LogChannel::Debug);
  const glm::vec3 exit{-1.5f, 0.0f, 0.0f};  // one second away, to the left
  rig.customer->MovePosition(exit, PositionType::outofScenePosition);
  EXPECT_EQ(debug.lines(), std::vector<std::string>{"Customer will look outof scene posiiton now."});
  EXPECT_TRUE(rig.routineRunning(rig.customer->rotateRoutine));
  rig.tick(59);
  EXPECT_EQ(debug.lines().size(), 1u);
  rig.tick();
  EXPECT_EQ(debug.lines(), (std::vector<std::string>{"Customer will look outof scene posiiton now.",
                                                     "Out of scene position reached."}));
  EXPECT_FALSE(rig.customer->isCustomerOnFoodPosition);
  EXPECT_FALSE(rig.animator->getBool("Walk"));
  EXPECT_NEAR(glm::dot(rig.customer->transform().forward(), glm::vec3(-1, 0, 0)), 1.0f, 1e-5f);
}

TEST(CustomerWalk, ASecondWalkStopsTheFirstAndItsTurnAndStartsWhereTheCustomerStands) {
  CustomerRig rig;
  rig.finish();
  rig.tick();
  rig.customer->MovePosition({-3.0f, 0.0f, 0.0f}, PositionType::outofScenePosition);
  const RoutineHandle firstWalk = rig.customer->moveRoutine;
  const RoutineHandle firstTurn = rig.customer->rotateRoutine;
  rig.tick(20);
  ASSERT_TRUE(rig.routineRunning(firstWalk));
  ASSERT_TRUE(rig.routineRunning(firstTurn));
  const glm::vec3 standing = rig.customer->transform().position();
  const glm::quat facing = rig.customer->transform().rotation();

  const glm::vec3 servingPoint{standing.x, 0.0f, 1.5f};
  rig.customer->MovePosition(servingPoint, PositionType::foodPosition);
  EXPECT_FALSE(rig.routineRunning(firstWalk));
  EXPECT_FALSE(rig.routineRunning(firstTurn));
  EXPECT_EQ(rig.customer->spawnPosition, standing);
  EXPECT_EQ(rig.customer->targetPositionType, PositionType::foodPosition);
  // It looks at the new point at once and its first step goes from where it stood.
  EXPECT_NEAR(glm::dot(rig.customer->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
  EXPECT_NE(rig.customer->transform().rotation(), facing);
  EXPECT_EQ(rig.customer->transform().position(), math::moveTowards(standing, servingPoint, 1.5f * kDt));
  rig.tick(60);
  EXPECT_TRUE(rig.customer->isCustomerOnFoodPosition);
  EXPECT_TRUE(math::positionsEqual(rig.customer->transform().position(), servingPoint));
}

}  // namespace
}  // namespace ember::game::testing
