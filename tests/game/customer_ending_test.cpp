// The reaction to the verdict: feedback at once ("Sad" at once for the sad ending), the turn
// back towards the point of origin from 2 s to 4 s, the glide back from 2.5 s on, for good.
#include <gtest/gtest.h>

#include "customer_rig.h"
#include "engine/core/math.h"

namespace ember::game::testing {
namespace {

constexpr int kTurnStartFrame = 120;  // 2 s of 1/60 s frames
constexpr int kWalkStartFrame = 150;  // 2.5 s
constexpr int kTurnEndFrame = 240;    // 4 s

const glm::vec3 kOrigin{2.0f, 0.0f, 4.0f};
const glm::vec3 kServingPoint{0.0f, 0.0f, 1.0f};

struct EndingCase {
  const char* name;
  bool sad;
  EndGameFeedback verdict;
  bool emoji;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class CustomerEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(CustomerEndingTest, ShowsFeedbackAtOnceTurnsAfterTwoSecondsAndWalksBackAfterTwoAndAHalf) {
  const EndingCase& c = GetParam();
  CustomerRig rig;
  rig.customer->perfectFeedbacks = rig.lines({"perfect"});
  rig.customer->wrongSideFoodFeedback = rig.lines({"wrongSide"});
  rig.finish();
  rig.tick();
  rig.customer->Reset(kOrigin);
  rig.customer->MovePosition(kServingPoint, PositionType::foodPosition);
  rig.tick(200);
  ASSERT_TRUE(rig.customer->isCustomerOnFoodPosition);
  ASSERT_FALSE(rig.routineRunning(rig.customer->rotateRoutine));
  ASSERT_EQ(rig.customer->spawnPosition, kOrigin);

  const glm::quat facing = rig.customer->transform().rotation();
  const glm::vec3 standing = rig.customer->transform().position();
  if (c.sad)
    rig.customer->sadEnding(c.verdict);
  else
    rig.customer->happyEnding(c.verdict);
  EXPECT_EQ(rig.animator->getBool("Sad"), c.sad);
  EXPECT_EQ(rig.animator->getBool("Happy"), !c.sad) << "the cheer goes with the happy ending alone";
  EXPECT_TRUE(rig.feedbackText->gameObject().activeSelf());
  EXPECT_EQ(rig.customer->spawnedEmoji.isSet(), c.emoji);
  const size_t routinesWhileTurning = rig.engine.world().routines().runningCount();

  for (int frame = 1; frame <= 600; ++frame) {
    rig.tick();
    const Transform& body = rig.customer->transform();
    SCOPED_TRACE("frame " + std::to_string(frame));
    if (frame < kTurnStartFrame) {
      ASSERT_EQ(body.rotation(), facing);
    }
    if (frame == kTurnStartFrame) {
      EXPECT_NE(body.rotation(), facing);
    }
    if (frame < kWalkStartFrame) {
      ASSERT_EQ(body.position(), standing);
      ASSERT_FALSE(rig.animator->getBool("Walk"));
    } else {
      ASSERT_TRUE(rig.animator->getBool("Walk"));
    }
    if (frame >= kTurnStartFrame + 13) {  // the aim reached the point of origin after 0.2 s
      EXPECT_NEAR(glm::dot(body.forward(), glm::normalize(kOrigin - body.position())), 1.0f, 1e-4f);
    }
    if (frame == kTurnEndFrame - 6) {
      EXPECT_EQ(rig.engine.world().routines().runningCount(), routinesWhileTurning);
    }
    if (frame == kTurnEndFrame + 6) {
      EXPECT_EQ(rig.engine.world().routines().runningCount(), routinesWhileTurning - 1) << "the turn has ended";
    }
  }
  // Each frame closes dt * speed / 5 of the way: slower and slower, never there.
  const glm::vec3 before = rig.customer->transform().position();
  rig.tick();
  const glm::vec3 after = rig.customer->transform().position();
  EXPECT_NEAR(glm::length(kOrigin - after), glm::length(kOrigin - before) * (1.0f - 1.5f / 60.0f / 5.0f), 1e-6f);
  EXPECT_GT(glm::length(kOrigin - after), 0.0f);
  EXPECT_LT(glm::length(kOrigin - after), glm::length(kOrigin - standing) * 0.2f);
  EXPECT_EQ(rig.animator->getBool("Sad"), c.sad);
  // The next order starts from rest: neither reaction is still asked for.
  rig.customer->Reset(kOrigin);
  EXPECT_FALSE(rig.animator->getBool("Sad"));
  EXPECT_FALSE(rig.animator->getBool("Happy"));
}

INSTANTIATE_TEST_SUITE_P(
    Customer, CustomerEndingTest,
    ::testing::Values(EndingCase{"Happy", false, EndGameFeedback::none, true},
                      EndingCase{"Sad", true, EndGameFeedback::wrongCookedFood, true},
                      // Outside the six verdicts: no line, no emoji, but the same way out.
                      EndingCase{"SadUnknownVerdict", true, static_cast<EndGameFeedback>(17), false}));

}  // namespace
}  // namespace ember::game::testing
