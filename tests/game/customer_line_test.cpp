// The customer line: every customer hidden at the start point before the first frame, then one
// customer per level in turn, the counter raised before use, the previous one reset and gone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "customer_rig.h"
#include "engine/core/math.h"
#include "game/customers/customer_manager.h"

namespace ember::game::testing {
namespace {

const glm::vec3 kStart{0.0f, 0.0f, 5.0f};
const glm::vec3 kServingPoint{0.0f, 0.0f, 1.0f};

/// Records its object's activation changes.
struct ActiveLog : Component {
  std::vector<std::string> events;
  void onEnable() override { events.push_back("enable"); }
  void onDisable() override { events.push_back("disable"); }
};

struct Line {
  explicit Line(int count) {
    World& w = engine.world();
    w.beginBuild();
    GameObject& root = w.createObject("Customers");
    manager = &root.addComponent<CustomerManager>();
    GameObject& start = w.createObject("Start");
    start.transform().setPosition(kStart);
    manager->customerStartPoint = &start;
    GameObject& serving = w.createObject("Serving");
    serving.transform().setPosition(kServingPoint);
    manager->customerTakeFoodPoint = &serving;
    for (int i = 0; i < count; ++i) {
      GameObject& body = w.createObject("Customer" + std::to_string(i), &root.transform());
      body.transform().setPosition({static_cast<float>(i), 0.0f, -3.0f});
      body.addComponent<Animator>().setController(customerController());
      Customer& customer = body.addComponent<Customer>();
      logs.push_back(&body.addComponent<ActiveLog>());
      GameObject& plateObject = w.createObject("Plate", &body.transform());
      Plate& plate = plateObject.addComponent<Plate>();
      auto& slot = w.createObject("Slot", &plateObject.transform()).addComponent<FoodPlacementPoint>();
      slot.isEmpty = true;
      slot.surface = PlacementSurface::plate;
      plate.placementPoints.push_back(&slot);
      customer.plate = &plate;
      customers.push_back(&customer);
      manager->customerList.push_back(&customer);
    }
    w.endBuild();
    engine.tick();
  }

  /// A food served into customer `index`'s plate; it takes the slot on the next frame.
  Ref<GrillFood> serve(size_t index) {
    FoodPlacementPoint* slot = customers[index]->plate->placementPoints[0].get();
    auto& food = engine.world().createObject("Food", &slot->transform()).addComponent<GrillFood>();
    food.foodType = FoodType::meat;
    food.foodCategory = FoodCategory::mainFood;
    return &food;
  }

  int activeCount() const {
    int n = 0;
    for (Customer* c : customers) n += c->gameObject().activeSelf() ? 1 : 0;
    return n;
  }

  void tick(int frames) {
    for (int i = 0; i < frames; ++i) engine.tick();
  }

  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  PhysicsWorld& physics = PhysicsWorld::install(engine);
  CustomerManager* manager = nullptr;
  std::vector<Customer*> customers;
  std::vector<ActiveLog*> logs;
};

RecepieRef order(CookStatus doneness) {
  auto recepie = std::make_shared<SO_Recepie>();
  recepie->foodType = {FoodType::meat};
  recepie->foodCookStatus = doneness;
  return recepie;
}

TEST(CustomerLine, BeforeTheFirstFrameEveryCustomerWaitsHiddenAtTheStartPoint) {
  Line line(3);
  EXPECT_EQ(line.activeCount(), 0);
  EXPECT_EQ(line.manager->CurrentCustomer(), nullptr);
  for (Customer* c : line.customers) {
    EXPECT_EQ(c->transform().position(), kStart);
    EXPECT_TRUE(math::positionsEqual(c->transform().localEulerAngles(), {0.0f, 180.0f, 0.0f}));
  }
}

struct TurnCase {
  const char* name;
  int customers;
  std::vector<size_t> served;  ///< list positions of the customers of five levels
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class CustomerLineTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(CustomerLineTurnTest, SendsTheNextCustomerInTurnAndHidesThePrevious) {
  const TurnCase& c = GetParam();
  Line line(c.customers);
  for (size_t level = 0; level < c.served.size(); ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const RecepieRef recepie = order(level % 2 ? CookStatus::rare : CookStatus::wellDone);
    line.manager->SendCustomerToFoodTakePosition(recepie);
    Customer* current = line.customers[c.served[level]];
    ASSERT_EQ(line.manager->CurrentCustomer(), current);
    EXPECT_EQ(line.activeCount(), 1);
    EXPECT_TRUE(current->gameObject().activeSelf());
    EXPECT_EQ(current->currentRecepie, recepie);
    EXPECT_EQ(current->spawnPosition, kStart);
    EXPECT_EQ(current->targetPositionType, PositionType::foodPosition);
    for (Customer* other : line.customers) {
      if (other != current) {
        EXPECT_EQ(other->transform().position(), kStart);
      }
    }

    line.tick(200);  // 4 units at 1.5 units/s
    EXPECT_TRUE(current->isCustomerOnFoodPosition);
    EXPECT_TRUE(math::positionsEqual(current->transform().position(), kServingPoint));
    current->happyEnding(EndGameFeedback::none);
    line.tick(240);  // walking back when the next level sends the next customer
  }
}

INSTANTIATE_TEST_SUITE_P(Customer, CustomerLineTurnTest,
                         ::testing::Values(TurnCase{"ThreeCustomers", 3, {1, 2, 0, 1, 2}},
                                           TurnCase{"OneCustomer", 1, {0, 0, 0, 0, 0}}));

TEST(CustomerLine, TheOnlyCustomerIsResetHiddenAndSentAgainWithItsPlateEmptied) {
  Line line(1);
  Customer& customer = *line.customers[0];
  line.manager->SendCustomerToFoodTakePosition(order(CookStatus::medium));
  line.tick(200);
  const Ref<GrillFood> served = line.serve(0);
  line.tick(1);
  ASSERT_FALSE(customer.plate->placementPoints[0]->isEmpty);
  customer.sadEnding(EndGameFeedback::noMainFood);
  line.tick(300);  // well into the walk back
  ASSERT_FALSE(math::positionsEqual(customer.transform().position(), kServingPoint));
  line.logs[0]->events.clear();

  const RecepieRef next = order(CookStatus::rare);
  line.manager->SendCustomerToFoodTakePosition(next);
  EXPECT_EQ(line.logs[0]->events, (std::vector<std::string>{"disable", "enable"}));
  EXPECT_EQ(line.manager->CurrentCustomer(), &customer);
  EXPECT_EQ(customer.currentRecepie, next);
  EXPECT_TRUE(customer.plate->placementPoints[0]->isEmpty);
  EXPECT_FALSE(customer.customerAnimator->getBool("Sad"));
  EXPECT_EQ(customer.spawnPosition, kStart);
  line.tick(1);
  EXPECT_FALSE(served) << "the served food went with the reset";

  // The walk back ended with the deactivation: nothing pulls the customer off the serving point.
  line.tick(400);
  EXPECT_TRUE(customer.isCustomerOnFoodPosition);
  EXPECT_TRUE(math::positionsEqual(customer.transform().position(), kServingPoint));
}

TEST(CustomerLine, TheNextLevelEmptiesThePlateOfThePreviousCustomer) {
  Line line(3);
  line.manager->SendCustomerToFoodTakePosition(order(CookStatus::medium));
  line.tick(200);
  const Ref<GrillFood> served = line.serve(1);
  line.tick(1);
  ASSERT_FALSE(line.customers[1]->plate->placementPoints[0]->isEmpty);

  line.manager->SendCustomerToFoodTakePosition(order(CookStatus::medium));
  EXPECT_TRUE(line.customers[1]->plate->placementPoints[0]->isEmpty);
  EXPECT_FALSE(line.customers[1]->gameObject().activeSelf());
  line.tick(1);
  EXPECT_FALSE(served);
}

}  // namespace
}  // namespace ember::game::testing
