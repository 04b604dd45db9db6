// The customer's plate: food near it makes the customer take it, tested every 0.5 s from the
// arrival; a reset empties it and puts the customer back in its idle pose.
#include <gtest/gtest.h>

#include "customer_rig.h"
#include "engine/core/math.h"

namespace ember::game::testing {
namespace {

/// Frames of 1/60 s in the half second between two food tests.
constexpr int kCheckFrames = 30;

const glm::vec3 kServingPoint{0.0f, 0.0f, 1.5f};

/// A customer placed at the serving point, already facing the kitchen so that the plate stays
/// put when it arrives.
void placeAtServingPoint(CustomerRig& rig) {
  rig.finish();
  rig.tick();
  rig.customer->Reset(kServingPoint);
}

/// Arrives at once: the food test runs now and every half second from now on.
void arrive(CustomerRig& rig) {
  rig.customer->MovePosition(kServingPoint, PositionType::foodPosition);
  ASSERT_TRUE(rig.customer->isCustomerOnFoodPosition);
}

SphereCollider& food(CustomerRig& rig, const glm::vec3& at, int layer) {
  GameObject& object = rig.engine.world().createObject("CarriedFood");
  object.setLayer(layer);
  object.transform().setPosition(at);
  auto& collider = object.addComponent<SphereCollider>();
  collider.radius = 0.05f;
  return collider;
}

struct NearPlateCase {
  const char* name;
  glm::vec3 offset;  ///< from the plate's centre
  int layer;
  bool takes;
};

void PrintTo(const NearPlateCase& c, std::ostream* os) { *os << c.name; }

class CustomerFoodTest : public ::testing::TestWithParam<NearPlateCase> {};

TEST_P(CustomerFoodTest, TakesTheMeatAtTheNextTestOnlyForFoodOfTheMaskNearThePlate) {
  const NearPlateCase& c = GetParam();
  CustomerRig rig;
  placeAtServingPoint(rig);
  arrive(rig);
  rig.tick(5);  // the first test, at the arrival, found nothing
  EXPECT_FALSE(rig.animator->getBool("TakeMeat"));

  // Carried over the plate, in no slot: only the collider's layer and distance matter.
  food(rig, rig.plate->transform().position() + c.offset, c.layer);
  rig.tick(kCheckFrames - 5 - 1);
  EXPECT_FALSE(rig.animator->getBool("TakeMeat")) << "tested before the half second was up";
  rig.tick();
  EXPECT_EQ(rig.animator->getBool("TakeMeat"), c.takes);
  rig.tick(3 * kCheckFrames);
  EXPECT_EQ(rig.animator->getBool("TakeMeat"), c.takes);
}

INSTANTIATE_TEST_SUITE_P(
    Customer, CustomerFoodTest,
    ::testing::Values(NearPlateCase{"FoodOverThePlate", {0.0f, 0.3f, 0.0f}, kFoodLayer, true},
                      NearPlateCase{"FoodJustInsideTheRadius", {0.0f, 0.0f, 0.7f}, kFoodLayer, true},
                      NearPlateCase{"FoodOutsideTheRadius", {0.0f, 0.0f, 0.9f}, kFoodLayer, false},
                      NearPlateCase{"OtherLayerOverThePlate", {0.0f, 0.3f, 0.0f}, kFoodLayer + 1, false}));

TEST(CustomerFood, FoodAlreadyOnThePlateIsTakenAtTheArrival) {
  CustomerRig rig;
  placeAtServingPoint(rig);
  food(rig, rig.plate->transform().position(), kFoodLayer);
  arrive(rig);
  EXPECT_TRUE(rig.animator->getBool("TakeMeat"));
}

TEST(CustomerFood, ResetEmptiesThePlateAndPutsTheCustomerBackIdle) {
  CustomerRig rig;
  const Ref<GrillFood> served = &rig.serve(1);
  rig.finish();
  rig.tick();
  ASSERT_EQ(rig.plateSlots[1]->food, served);
  rig.customer->MovePosition({0.0f, 0.0f, 4.0f}, PositionType::foodPosition);
  rig.tick(10);
  rig.animator->play("Eat");
  for (const char* name : {"Walk", "Sad", "TakeMeat"}) rig.animator->setBool(name, true);
  rig.customer->isCustomerOnFoodPosition = true;

  const glm::vec3 start{1.0f, 0.0f, -2.0f};
  rig.customer->Reset(start);
  EXPECT_TRUE(rig.plateSlots[1]->isEmpty);
  EXPECT_FALSE(rig.plateSlots[1]->food.isSet());
  for (const char* name : {"Walk", "Sad", "TakeMeat"}) EXPECT_FALSE(rig.animator->getBool(name)) << name;
  EXPECT_EQ(rig.animator->currentStateName(), "Idle");
  EXPECT_EQ(rig.customer->transform().localPosition(), start);
  EXPECT_TRUE(math::positionsEqual(rig.customer->transform().localEulerAngles(), {0.0f, 180.0f, 0.0f}));
  EXPECT_FALSE(rig.customer->isCustomerOnFoodPosition);
  // The walk is left running: the customer line deactivates or re-sends right after.
  EXPECT_TRUE(rig.routineRunning(rig.customer->moveRoutine));
  rig.tick();
  EXPECT_FALSE(served);
}

}  // namespace
}  // namespace ember::game::testing
