#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/loop/engine.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"

using namespace ember;
using namespace ember::game;

namespace {

/// A board with three slots resting at the origin, its pick point 3 units ahead and turned.
struct BoardScene {
  /// `fixedFrames` off: each tick lasts the real delta time it is given.
  explicit BoardScene(bool fixedFrames = true) : engine(EngineConfig{.fixedDeltaTime = fixedFrames}) {
    World& w = engine.world();
    w.beginBuild();
    GameObject& boardObject = w.createObject("Board");
    board = &boardObject.addComponent<GrillWood>();
    GameObject& pick = w.createObject("PickPoint");
    pick.transform().setPosition({0, 0, 3});
    pick.transform().setEulerAngles({0, 90, 0});
    board->productPickPoint = &pick;
    for (int i = 0; i < 3; ++i) {
      auto& slot = w.createObject("Slot" + std::to_string(i), &boardObject.transform()).addComponent<FoodPlacementPoint>();
      slot.isEmpty = true;
      slot.surface = PlacementSurface::wood;
      slots.push_back(&slot);
      board->foodPlacementPoints.push_back(&slot);
    }
    w.endBuild();
    engine.tick();
  }
  GrillFood& addFood(int slot, FoodType type) {
    auto& food = engine.world().createObject("Food", &slots[slot]->transform()).addComponent<GrillFood>();
    food.foodType = type;
    return food;
  }
  void tick(int frames = 1, double seconds = Engine::kFixedDeltaTime) {
    for (int i = 0; i < frames; ++i) engine.tick(seconds);
  }
  size_t running() { return engine.world().routines().runningCount(); }

  Engine engine;
  GrillWood* board = nullptr;
  std::vector<FoodPlacementPoint*> slots;
};

TEST(GrillWood, TheReturnWaitsItsDelayThenApproachesForAbout07Seconds) {
  BoardScene s;
  s.board->MoveToProductPickPoint();
  s.tick(60);
  const glm::vec3 atFridge = s.board->transform().position();
  ASSERT_LT(glm::distance(atFridge, glm::vec3(0, 0, 3)), 1e-4f);
  ASSERT_EQ(s.running(), 0u);

  s.board->MoveToGrillPoint(0.5f);
  const double start = Time::timeExact();
  double firstMove = -1.0;
  double end = -1.0;
  for (int frame = 0; frame < 120 && end < 0; ++frame) {
    s.tick();
    if (firstMove < 0 && s.board->transform().position() != atFridge) firstMove = Time::timeExact() - start;
    if (s.running() == 0) end = Time::timeExact() - start;
  }
  const double frame = 1.0 / 60.0;
  // The step at t = 0 does not move the board; the next one does.
  EXPECT_NEAR(firstMove, 0.5 + frame, frame + 1e-6);
  EXPECT_NEAR(end, 1.2, 2 * frame + 1e-6);
  EXPECT_LT(glm::distance(s.board->transform().position(), glm::vec3(0.0f)), 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(s.board->transform().rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
}

// The board stands in the same place in front of the fridge whatever the frame rate, so the
// slots a player drops on are where they were the time before.
TEST(GrillWood, TheBoardArrivesAsCloseAtFiveFramesASecondAsAtSixty) {
  for (const double frame : {1.0 / 60.0, 0.2, 1.0 / 3.0}) {
    BoardScene s(false);
    s.board->MoveToProductPickPoint();
    s.tick(static_cast<int>(1.0 / frame) + 1, frame);
    ASSERT_EQ(s.running(), 0u) << frame;
    EXPECT_LT(glm::distance(s.board->transform().position(), glm::vec3(0, 0, 3)), 1e-4f) << "frames of " << frame << " s";
  }
}

TEST(GrillWood, AMoveToWhereTheBoardAlreadyIsStillRunsItsFullTime) {
  BoardScene s;
  s.board->MoveToGrillPoint(0.0f);
  int frames = 0;
  while (s.running() > 0 && frames < 100) {
    s.tick();
    ++frames;
  }
  EXPECT_EQ(frames, 42);  // t passes 0.7 after 42 steps of 1/60 s
  EXPECT_EQ(s.board->transform().position(), glm::vec3(0.0f));
}

struct EmptyCase {
  const char* name;
  std::vector<bool> isEmpty;  ///< per slot; fewer entries drop the remaining slots
  bool staleFood;              ///< slot 0 still refers to a food
  bool empty;
};
void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

class GrillWoodEmpty : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(GrillWoodEmpty, OnlyTheSlotsIsEmptyFlagsCount) {
  const EmptyCase& c = GetParam();
  BoardScene s;
  if (c.staleFood) {
    s.addFood(0, FoodType::meat);
    s.tick();
  }
  s.board->foodPlacementPoints.resize(c.isEmpty.size());
  for (size_t i = 0; i < c.isEmpty.size(); ++i) s.slots[i]->isEmpty = c.isEmpty[i];
  EXPECT_EQ(s.board->CheckIfWoodEmpty(), c.empty);
}

INSTANTIATE_TEST_SUITE_P(Cases, GrillWoodEmpty,
                         ::testing::Values(EmptyCase{"AllEmpty", {true, true, true}, false, true},
                                           EmptyCase{"AllEmptyWithAFoodStillReferred", {true, true, true}, true, true},
                                           EmptyCase{"LastOccupied", {true, true, false}, false, false},
                                           EmptyCase{"NoSlots", {}, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GrillWood, SwitchesListsAndRemovesItsFoodsAsAGroup) {
  BoardScene s;
  GrillFood& meat = s.addFood(0, FoodType::meat);
  GrillFood& pepper = s.addFood(2, FoodType::pepper);
  s.tick();
  EXPECT_EQ(s.board->GetFoodsOnWood(), (std::vector<FoodType>{FoodType::meat, FoodType::pepper}));
  s.board->EnableInputsOnFoods();
  EXPECT_TRUE(meat.isInputRunning);
  EXPECT_TRUE(pepper.isInputRunning);
  s.board->DisableInputsOnFoods();
  EXPECT_FALSE(meat.isInputRunning);
  EXPECT_FALSE(pepper.isInputRunning);
  EXPECT_EQ(s.board->GetStartingPlacementPoint(), s.slots[1]);

  const Ref<GameObject> meatObject(&meat.gameObject());
  s.board->RemoveFoodsOnWood();
  s.tick();
  EXPECT_FALSE(meatObject);
  EXPECT_TRUE(s.board->GetFoodsOnWood().empty());
  EXPECT_TRUE(s.board->CheckIfWoodEmpty());
}

TEST(GrillWood, ASecondBoardDestroysItsOwnObject) {
  BoardScene s;
  GameObject& second = s.engine.world().createObject("SecondBoard");
  second.addComponent<GrillWood>();
  const Ref<GameObject> secondRef(&second);
  s.tick();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(GrillWood::instance.get(), s.board);
}

}  // namespace
