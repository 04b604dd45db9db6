// Moving foods with the pointer: pick-up, carry between slots, drop by surface, turning over,
// serving on the plate. Real colliders and a real camera; the pointer aims at world points.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "game/kitchen/grill_wood.h"
#include "tests/game/food_scene.h"
#include "tests/game/heard_sounds.h"

namespace ember::game::testing {
namespace {

using Side = GrillFood::CookSide;
constexpr float kDt = 1.0f / 60.0f;
/// Comfortably past the 0.5 s drop wait.
constexpr int kAfterDropWait = 35;

struct HandlingTable {
  FoodScene s;
  FoodPlacementPoint& woodA = s.slot("WoodA", {-2, 0, 0}, PlacementSurface::wood);
  FoodPlacementPoint& woodB = s.slot("WoodB", {-2, 0, 2}, PlacementSurface::wood);
  FoodPlacementPoint& grillA = s.slot("GrillA", {0, 0, 0}, PlacementSurface::grill);
  FoodPlacementPoint& grillB = s.slot("GrillB", {0, 0, 2}, PlacementSurface::grill, FoodType::none, 90.0f);
  FoodPlacementPoint& plateSlot = s.slot("PlateSlot", {2, 0, 0}, PlacementSurface::plate);
  FoodPlacementPoint& pepperSlot = s.slot("PepperSlot", {2, 0, 2}, PlacementSurface::wood, FoodType::pepper);
  FoodPlacementPoint& noneSlot = s.slot("NoneSlot", {0, 0, -2}, PlacementSurface::none);
  /// A point on the table where no slot lies.
  const glm::vec3 bareTable{-1, 0, -3.5f};
  GrillFood& fish = s.food(woodB, FoodType::fish);

  /// `food` is created on woodA; both foods' input runs.
  explicit HandlingTable(FoodType type = FoodType::meat, FoodCategory category = FoodCategory::mainFood)
      : food(s.food(woodA, type, category)) {
    food.transform().setEulerAngles({10, 30, 0});
    s.build();
    food.startInputSystem();
    fish.startInputSystem();
    s.tick();
  }
  void dragTo(const FoodPlacementPoint& target) { s.drag(food, FoodScene::topOf(target)); }
  void waitDrop() { s.tick(kAfterDropWait); }

  GrillFood& food;
};

void expectLiesIn(const GrillFood& food, const FoodPlacementPoint& slot) {
  EXPECT_EQ(food.transform().parent(), &slot.transform()) << slot.gameObject().name();
  EXPECT_EQ(food.currentPlacementPoint.get(), &slot);
  EXPECT_EQ(slot.food.get(), &food);
  EXPECT_FALSE(slot.isEmpty);
}

// Esc, a hidden page or a lost focus pause the game under a held food; the finger lifts while
// paused. The release is not lost: the first frame after the pause drops the food as a release
// there would, onto the grill slot it was carried to, where it cooks.
TEST(FoodHandling, AFingerLiftedWhilePausedDropsTheFoodAsTheGameResumes) {
  HandlingTable t;
  GrillFood& f = t.food;
  const glm::vec3 over = FoodScene::topOf(t.grillA);
  t.s.press(FoodScene::topOf(f));
  t.s.hold(over);
  ASSERT_TRUE(f.isSelected);
  t.s.engine.setPaused(true);
  t.s.hold(over);
  t.s.release(over);  // lifted while paused
  t.s.tick(5);
  t.s.engine.setPaused(false);
  t.s.input.frame.pointerPosition = t.s.pointerFor(over);
  t.s.tick();
  expectLiesIn(f, t.grillA);
  EXPECT_FALSE(f.isSelected);
  EXPECT_TRUE(f.isOnGrill);
  EXPECT_FLOAT_EQ(f.backCookAmount, kDt);
  // The next press elsewhere carries nothing.
  t.waitDrop();
  t.s.press(FoodScene::topOf(t.plateSlot));
  t.s.release(FoodScene::topOf(t.plateSlot));
  expectLiesIn(f, t.grillA);
  EXPECT_TRUE(t.plateSlot.isEmpty);
}

TEST(FoodHandling, APressOnTheFoodLiftsItAndShowsTheCopyInItsSlot) {
  HandlingTable t;
  t.s.press(FoodScene::topOf(t.food));
  GrillFood& f = t.food;
  EXPECT_TRUE(f.isSelected);
  EXPECT_TRUE(f.isPicked);
  EXPECT_FALSE(t.fish.isSelected);
  EXPECT_FALSE(t.fish.isPicked);
  EXPECT_NEAR(glm::distance(f.transform().eulerAngles(), glm::vec3(0, 30, 0)), 0.0f, 1e-3);
  GameObject& copy = *f.transparentMeat;
  EXPECT_TRUE(copy.activeSelf());
  EXPECT_EQ(copy.transform().parent(), &t.woodA.transform());
  EXPECT_EQ(copy.transform().localPosition(), glm::vec3(0));
  EXPECT_NEAR(copy.transform().localEulerAngles().y, 45.0f, 1e-3);
  EXPECT_FALSE(f.smokeParticle->activeSelf());
  EXPECT_FALSE(f.cookSlider->gameObject().activeSelf());
  EXPECT_TRUE(FoodScene::poseBool(f, "PickUp"));
  EXPECT_FALSE(FoodScene::poseBool(f, "DropFront"));
  EXPECT_FALSE(FoodScene::poseBool(f, "DropBack"));
}

TEST(FoodHandling, APressBesideTheFoodPicksNothing) {
  HandlingTable t;
  t.s.press(t.bareTable);
  t.s.hold(FoodScene::topOf(t.grillA));
  EXPECT_FALSE(t.food.isSelected);
  EXPECT_FALSE(t.food.isPicked);
  expectLiesIn(t.food, t.woodA);
}

TEST(FoodHandling, CarryChangesSlotWhileHeldAndTheDropSnapsAndTurnsItOverOnTheGrill) {
  HandlingTable t;
  GrillFood& f = t.food;
  t.s.press(FoodScene::topOf(f));
  t.s.hold(FoodScene::topOf(t.grillA));
  expectLiesIn(f, t.grillA);
  EXPECT_TRUE(t.woodA.isEmpty);
  EXPECT_FALSE(t.woodA.food.isSet());
  EXPECT_EQ(f.transparentMeat->transform().parent(), &t.grillA.transform());
  // It follows the pointer on the table; the re-parenting kept its world place.
  EXPECT_NEAR(glm::distance(f.transform().position(), glm::vec3(0, 0, 0)), 0.0f, 0.01f);
  EXPECT_NEAR(f.transform().localPosition().y, 0.0f, 1e-4);
  EXPECT_FALSE(f.isOnGrill);
  EXPECT_EQ(f.backCookAmount, 0.0f);

  t.s.release(FoodScene::topOf(t.grillA));
  expectLiesIn(f, t.grillA);
  // The turn is seen: the food starts almost half a turn from its slot's pose and rolls into it.
  const glm::quat rest = glm::quat(glm::radians(glm::vec3(0, 45, 0)));
  EXPECT_GT(glm::degrees(glm::angle(glm::inverse(rest) * f.transform().localRotation())), 150.0f);
  EXPECT_FALSE(f.isSelected);
  EXPECT_TRUE(f.isPicked);
  EXPECT_FALSE(f.transparentMeat->activeSelf());
  EXPECT_EQ(f.transparentMeat->transform().parent(), &f.transform());
  EXPECT_EQ(f.transparentMeat->transform().localPosition(), glm::vec3(0));
  EXPECT_TRUE(f.isOnGrill);
  EXPECT_EQ(f.currentCookSide, Side::back);
  EXPECT_TRUE(FoodScene::poseBool(f, "DropBack"));
  EXPECT_FALSE(FoodScene::poseBool(f, "DropFront"));
  EXPECT_FALSE(FoodScene::poseBool(f, "PickUp"));
  // The input step runs first, so the drop frame cooks already.
  EXPECT_FLOAT_EQ(f.backCookAmount, kDt);
  EXPECT_EQ(f.frontCookAmount, 0.0f);
  t.s.tick(10);
  const float midTurn = glm::degrees(glm::angle(glm::inverse(rest) * f.transform().localRotation()));
  EXPECT_GT(midTurn, 20.0f);
  EXPECT_LT(midTurn, 160.0f);
  EXPECT_GT(f.transform().localPosition().y, 0.01f) << "it rises while it rolls";
  t.s.tick(15);
  EXPECT_TRUE(f.isPicked);
  EXPECT_EQ(f.transform().localPosition(), glm::vec3(0));
  EXPECT_NEAR(glm::distance(f.transform().localEulerAngles(), glm::vec3(0, 45, 0)), 0.0f, 1e-3);
  t.s.tick(10);
  EXPECT_FALSE(f.isPicked);
}

TEST(FoodHandling, APressRightOnTheFoodsFarEdgePicksIt) {
  HandlingTable t;
  // Just inside the edge that lies highest on the screen: a ray lifted above the finger would
  // pass beyond the food.
  t.s.pressRightOn(t.food.transform().position() + glm::vec3(0, kFoodHeight, 0.28f));
  EXPECT_TRUE(t.food.isSelected);
  EXPECT_TRUE(t.food.isPicked);
}

struct NearMissCase {
  const char* name;
  FoodType type;
  const char* near;     ///< the slot released beside
  float beyondEdge;     ///< how far past the slot collider's edge the release is
  const char* landsIn;
};

void PrintTo(const NearMissCase& c, std::ostream* os) { *os << c.name; }

class ReleaseBeside : public ::testing::TestWithParam<NearMissCase> {};

// The plate, the grill and the board take a food released just off them (the board a little
// farther: its plank runs past its slots); well off, it goes back where it came from.
TEST_P(ReleaseBeside, LandsWhereAPlayerMeantIt) {
  const NearMissCase& c = GetParam();
  HandlingTable t(c.type, c.type == FoodType::pepper ? FoodCategory::sideFood : FoodCategory::mainFood);
  auto named = [&](const std::string& name) -> FoodPlacementPoint& {
    for (FoodPlacementPoint* p : {&t.woodA, &t.grillA, &t.plateSlot, &t.pepperSlot})
      if (p->gameObject().name() == name) return *p;
    ADD_FAILURE() << "no slot " << name;
    return t.woodA;
  };
  const glm::vec3 at = named(c.near).transform().position() + glm::vec3(0.5f + c.beyondEdge, 0.05f, 0);
  t.s.press(FoodScene::topOf(t.food));
  t.s.hold(at);
  t.s.release(at);
  expectLiesIn(t.food, named(c.landsIn));
}

INSTANTIATE_TEST_SUITE_P(
    FoodHandling, ReleaseBeside,
    ::testing::Values(NearMissCase{"justOffThePlate", FoodType::meat, "PlateSlot", 0.08f, "PlateSlot"},
                      NearMissCase{"justOffTheGrill", FoodType::meat, "GrillA", 0.08f, "GrillA"},
                      NearMissCase{"wellOffTheGrill", FoodType::meat, "GrillA", 0.3f, "WoodA"},
                      NearMissCase{"justOffABoardSlot", FoodType::pepper, "PepperSlot", 0.08f, "PepperSlot"},
                      NearMissCase{"wellOffABoardSlot", FoodType::pepper, "PepperSlot", 0.4f, "WoodA"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SnapCase {
  const char* name;
  FoodType type;
  std::vector<const char*> hovers;  ///< slots (or "table") passed over while held
  const char* releaseOver;
  const char* landsIn;
};

void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }

class SnapOnRelease : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapOnRelease, LandsInTheLastSlotItWasAssignedTo) {
  const SnapCase& c = GetParam();
  HandlingTable t(c.type, c.type == FoodType::pepper ? FoodCategory::sideFood : FoodCategory::mainFood);
  auto where = [&](const std::string& name) -> glm::vec3 {
    if (name == "table") return t.bareTable;
    for (FoodPlacementPoint* p : {&t.woodA, &t.woodB, &t.grillA, &t.grillB, &t.pepperSlot})
      if (p->gameObject().name() == name) return FoodScene::topOf(*p);
    ADD_FAILURE() << "no slot " << name;
    return {};
  };
  FoodPlacementPoint* landing = nullptr;
  for (FoodPlacementPoint* p : {&t.woodA, &t.grillB, &t.pepperSlot})
    if (p->gameObject().name() == c.landsIn) landing = p;
  ASSERT_NE(landing, nullptr);

  t.s.press(FoodScene::topOf(t.food));
  for (const char* h : c.hovers) t.s.hold(where(h));
  t.s.hold(where(c.releaseOver));
  t.s.release(where(c.releaseOver));

  expectLiesIn(t.food, *landing);
  t.s.tick(kAfterDropWait);  // past a turn's roll on the grill
  EXPECT_EQ(t.food.transform().localPosition(), glm::vec3(0));
  expectLiesIn(t.fish, t.woodB);
  if (landing != &t.woodA) {
    EXPECT_TRUE(t.woodA.isEmpty);
    EXPECT_FALSE(t.woodA.food.isSet());
  }
}

INSTANTIATE_TEST_SUITE_P(
    FoodHandling, SnapOnRelease,
    ::testing::Values(SnapCase{"overNoSlot", FoodType::meat, {}, "table", "WoodA"},
                      SnapCase{"overAFullSlot", FoodType::meat, {}, "WoodB", "WoodA"},
                      SnapCase{"overASlotForAnotherKind", FoodType::meat, {}, "PepperSlot", "WoodA"},
                      SnapCase{"pepperIntoThePepperSlot", FoodType::pepper, {}, "PepperSlot", "PepperSlot"},
                      SnapCase{"afterPassingAnAcceptedSlot", FoodType::meat, {"GrillB", "WoodB"}, "table", "GrillB"}),
    [](const auto& info) { return std::string(info.param.name); });

// A food whose faces lie in a model of their own: only the model rolls, so the doneness bar
// above the food keeps its place and pose through the turn; lifting it mid-turn sets the model
// straight at once.
TEST(FoodHandling, OnlyTheModelRollsInATurnAndTheBarStaysStill) {
  FoodScene s;
  FoodPlacementPoint& wood = s.slot("Wood", {-2, 0, 0}, PlacementSurface::wood);
  FoodPlacementPoint& grill = s.slot("Grill", {0, 0, 0}, PlacementSurface::grill);
  GrillFood& f = s.food(wood);
  Transform& model = s.engine.world().createObject("Model", &f.transform()).transform();
  for (const Ref<MeshRenderer>* face : {&f.frontRenderer, &f.midRenderer, &f.backRenderer})
    (*face)->transform().setParent(&model, false);
  s.build();
  f.startInputSystem();
  s.tick();
  s.drag(f, FoodScene::topOf(grill));
  ASSERT_EQ(f.transform().parent(), &grill.transform());
  const Transform& bar = f.cookSlider->transform();
  const glm::vec3 barAt = bar.position();
  const glm::quat barPose = bar.rotation();
  float mostRoll = 0.0f;
  for (int frame = 0; frame < 12; ++frame) {
    s.tick();
    mostRoll = std::max(mostRoll, glm::degrees(glm::angle(model.localRotation())));
    EXPECT_NEAR(glm::distance(bar.position(), barAt), 0.0f, 1e-5f) << "frame " << frame;
    EXPECT_NEAR(glm::abs(glm::dot(bar.rotation(), barPose)), 1.0f, 1e-5f) << "frame " << frame;
  }
  EXPECT_GT(mostRoll, 20.0f) << "the model rolls";
  // Taken again mid-turn: the model is straight at once while carried.
  s.tick(kAfterDropWait);
  s.drag(f, FoodScene::topOf(grill));
  s.tick(5);
  ASSERT_GT(glm::degrees(glm::angle(model.localRotation())), 5.0f);
  // Within the drop wait a press selects the food and carries it without a pick-up.
  s.press(FoodScene::topOf(f));
  s.hold(FoodScene::topOf(f));
  EXPECT_TRUE(f.isSelected);
  EXPECT_NEAR(glm::degrees(glm::angle(model.localRotation())), 0.0f, 1e-3f);
  EXPECT_EQ(model.localPosition(), glm::vec3(0.0f));
}

// A product dragged out of a box onto the board: a taken slot gives way to the nearest free
// one, the plank between slots counts as the board, and over a full board it goes back to its
// box while the board says why, where it was let go.
struct BoardDrop {
  FoodScene s;
  FoodPlacementPoint& box = s.slot("Box", {0, 0, -3}, PlacementSurface::fridgeBox);
  // Board slots as the shipped board lays them out: 0.38 apart across, 0.2 deep, each collider
  // a little smaller than its share of the plank.
  FoodPlacementPoint& front0 = boardSlot("Front0", {3.81f, 0, -3.1f});
  FoodPlacementPoint& front1 = boardSlot("Front1", {4.19f, 0, -3.1f});
  FoodPlacementPoint& back0 = boardSlot("Back0", {3.81f, 0, -2.9f});
  FoodPlacementPoint& back1 = boardSlot("Back1", {4.19f, 0, -2.9f});
  GrillWood* board = nullptr;
  GameObject* note = nullptr;
  GrillFood& product = s.food(box);

  FoodPlacementPoint& boardSlot(const char* name, const glm::vec3& at) {
    return s.slot(name, at, PlacementSurface::wood, FoodType::none, 0.0f, {0.2f, 0.1f, 0.16f});
  }
  /// `taken`: the board slots, in the order above, that already hold a food.
  explicit BoardDrop(std::initializer_list<int> taken) {
    GameObject& boardObject = s.engine.world().createObject("Board");
    board = &boardObject.addComponent<GrillWood>();
    note = &s.engine.world().createObject("FullNote", &boardObject.transform());
    note->setActive(false);
    board->fullNote = note;
    FoodPlacementPoint* slots[] = {&front0, &front1, &back0, &back1};
    for (const int i : taken) s.food(*slots[i], FoodType::fish);
    s.build();
    product.startInputSystem();
    s.tick();
  }
  /// Press on the product, carry it over `to` in a few steps, let go there.
  void dropAt(const glm::vec3& to) {
    s.press(FoodScene::topOf(product));
    const glm::vec3 from = FoodScene::topOf(product);
    for (int i = 1; i <= 4; ++i) s.hold(from + (to - from) * (static_cast<float>(i) / 4.0f));
    s.release(to);
  }
};

TEST(FoodHandling, ADropOnATakenBoardSlotLandsOnTheNearestFreeOne) {
  BoardDrop t({0, 1, 3});
  t.dropAt(FoodScene::topOf(t.front0));
  expectLiesIn(t.product, t.back0);
  EXPECT_TRUE(t.box.isEmpty);
  EXPECT_FALSE(t.note->activeSelf());
}

TEST(FoodHandling, ADropOnThePlankBetweenSlotsLandsOnTheBoard) {
  BoardDrop t({});
  t.dropAt({4.0f, 0.05f, -3.0f});  // the middle of the plank, on no slot's collider
  EXPECT_EQ(t.product.currentPlacementPoint->surface, PlacementSurface::wood);
  EXPECT_TRUE(t.box.isEmpty);
}

TEST(FoodHandling, ADropOnAFullBoardGoesBackAndTheBoardSaysSoWhereItWasLetGo) {
  BoardDrop t({0, 1, 2, 3});
  const glm::vec3 at = FoodScene::topOf(t.back1);
  t.dropAt(at);
  expectLiesIn(t.product, t.box);
  ASSERT_TRUE(t.note->activeSelf());
  EXPECT_LT(glm::distance(glm::vec2(t.note->transform().position().x, t.note->transform().position().z),
                          glm::vec2(at.x, at.z)), 0.05f);
  t.s.tick(static_cast<int>(t.board->fullNoteSeconds * 60.0f) + 2);
  EXPECT_FALSE(t.note->activeSelf()) << "the note goes after a moment";
  // A food already on the board moved over a taken slot simply stays: no note.
  t.s.tick(kAfterDropWait);
  GrillFood& onBoard = *t.front0.food;
  onBoard.startInputSystem();
  t.s.drag(onBoard, FoodScene::topOf(t.back1));
  expectLiesIn(onBoard, t.front0);
  EXPECT_FALSE(t.note->activeSelf());
}

TEST(FoodHandling, LiftingOffAGrillSlotAndPuttingItBackTurnsItOver) {
  HandlingTable t;
  GrillFood& f = t.food;
  t.dragTo(t.grillA);
  t.waitDrop();
  ASSERT_EQ(f.currentCookSide, Side::back);
  const float back = f.backCookAmount;

  // The pick-up frame does not cook.
  t.s.press(FoodScene::topOf(f));
  EXPECT_TRUE(f.isPicked);
  EXPECT_FALSE(f.isOnGrill);
  EXPECT_EQ(f.backCookAmount, back);
  EXPECT_FALSE(FoodScene::poseBool(f, "DropBack"));
  t.s.hold(FoodScene::topOf(t.grillA));
  t.s.release(FoodScene::topOf(t.grillA));
  expectLiesIn(f, t.grillA);
  EXPECT_EQ(f.currentCookSide, Side::front);
  EXPECT_TRUE(FoodScene::poseBool(f, "DropFront"));
  EXPECT_FALSE(FoodScene::poseBool(f, "DropBack"));
  EXPECT_EQ(f.backCookAmount, back);
  EXPECT_FLOAT_EQ(f.frontCookAmount, kDt);

  // Elsewhere it lands on the side it was carried with, and stops cooking.
  t.waitDrop();
  t.dragTo(t.woodA);
  expectLiesIn(f, t.woodA);
  EXPECT_EQ(f.currentCookSide, Side::front);
  EXPECT_TRUE(FoodScene::poseBool(f, "DropFront"));
  EXPECT_FALSE(f.isOnGrill);
  const float front = f.frontCookAmount;
  t.s.tick(10);
  EXPECT_EQ(f.frontCookAmount, front);
}

TEST(FoodHandling, APressWithinTheDropWaitSelectsWithoutPickingUp) {
  HandlingTable t;
  GrillFood& f = t.food;
  t.dragTo(t.grillA);
  t.s.tick(6);
  ASSERT_TRUE(f.isPicked);

  t.s.press(FoodScene::topOf(f));
  EXPECT_TRUE(f.isSelected);
  EXPECT_FALSE(f.transparentMeat->activeSelf());
  EXPECT_FALSE(FoodScene::poseBool(f, "PickUp"));
  EXPECT_TRUE(FoodScene::poseBool(f, "DropBack"));
  float back = f.backCookAmount;
  for (float z : {0.5f, 1.2f, 2.0f}) {
    t.s.hold({0, 0, z});
    EXPECT_TRUE(f.isOnGrill);
    EXPECT_TRUE(f.smokeParticle->activeSelf());
    EXPECT_GT(f.backCookAmount, back);
    back = f.backCookAmount;
    EXPECT_NEAR(f.transform().position().z, z, 1e-3);
  }
  expectLiesIn(f, t.grillB);
  EXPECT_TRUE(t.grillA.isEmpty);
  EXPECT_FALSE(f.transparentMeat->activeSelf());

  t.s.release(FoodScene::topOf(t.grillB));
  EXPECT_EQ(f.currentCookSide, Side::front);
  EXPECT_TRUE(FoodScene::poseBool(f, "DropFront"));
  EXPECT_NEAR(f.transform().localEulerAngles().y, 90.0f, 1e-3);
  EXPECT_FLOAT_EQ(f.frontCookAmount, kDt);
  t.waitDrop();
  EXPECT_FALSE(f.isPicked);
}

TEST(FoodHandling, ADropIntoASlotWithoutASurfaceLogsAndSetsNoPose) {
  HandlingTable t;
  ScopedCapture errors(LogChannel::Error);
  t.dragTo(t.noneSlot);
  EXPECT_EQ(errors.count("Please set drop surface of placement point."), 1);
  expectLiesIn(t.food, t.noneSlot);
  EXPECT_EQ(t.food.transform().localPosition(), glm::vec3(0));
  EXPECT_TRUE(FoodScene::poseBool(t.food, "PickUp"));
  EXPECT_FALSE(FoodScene::poseBool(t.food, "DropFront"));
  EXPECT_FALSE(FoodScene::poseBool(t.food, "DropBack"));
  EXPECT_TRUE(t.food.isPicked);
  t.waitDrop();
  EXPECT_FALSE(t.food.isPicked);
}

struct ServeCase {
  CookStatus status;
  const char* line;
};

void PrintTo(const ServeCase& c, std::ostream* os) { *os << c.line; }

class ServeOnPlate : public ::testing::TestWithParam<ServeCase> {};

TEST_P(ServeOnPlate, StopsTheInputAndLogsTheDoneness) {
  HandlingTable t;
  t.food.cookStatus = GetParam().status;
  ScopedCapture debug(LogChannel::Debug);
  t.dragTo(t.plateSlot);
  EXPECT_EQ(debug.count(GetParam().line), 1);
  EXPECT_EQ(debug.lines().size(), 1u);
  expectLiesIn(t.food, t.plateSlot);
  EXPECT_FALSE(t.food.isInputRunning);
  EXPECT_TRUE(t.food.foodCollider->enabled());
  EXPECT_TRUE(FoodScene::poseBool(t.food, "DropFront"));
  EXPECT_FALSE(FoodScene::poseBool(t.food, "PickUp"));

  t.waitDrop();
  t.dragTo(t.woodA);
  expectLiesIn(t.food, t.plateSlot);
  EXPECT_FALSE(t.food.isPicked);
}

INSTANTIATE_TEST_SUITE_P(FoodHandling, ServeOnPlate,
                         ::testing::Values(ServeCase{CookStatus::notCooked, "Not cooked food."},
                                           ServeCase{CookStatus::rare, "Rare cooked food."},
                                           ServeCase{CookStatus::medium, "Medium cooked food."},
                                           ServeCase{CookStatus::wellDone, "Well done cooked food."}));

/// Two slots stacked at (2, z): a lower one on the table and an upper one 0.5 above it, so
/// that the food in the upper slot hides the one below from the camera.
struct StackedTable {
  FoodScene s;
  FoodPlacementPoint& lower = s.slot("Lower", {2, 0, -2}, PlacementSurface::wood);
  FoodPlacementPoint& upper;
  FoodPlacementPoint& plateSide = s.slot("Wood", {-2, 0, -2}, PlacementSurface::wood);
  GrillFood& below = s.food(lower, FoodType::pepper, FoodCategory::sideFood);
  GrillFood& above;

  explicit StackedTable(PlacementSurface upperSurface)
      : upper(s.slot("Upper", {2, 0.5f, -2}, upperSurface)), above(s.food(upper, FoodType::onion, FoodCategory::sideFood)) {
    s.build();
    below.startInputSystem();
    above.startInputSystem();
    s.tick();
  }
};

TEST(FoodHandling, OfTwoOverlappingFoodsOnlyTheNearerIsPicked) {
  StackedTable t(PlacementSurface::wood);
  t.s.press(FoodScene::topOf(t.above));
  EXPECT_TRUE(t.above.isPicked);
  EXPECT_FALSE(t.below.isSelected);
  EXPECT_FALSE(t.below.isPicked);
  t.s.hold(FoodScene::topOf(t.plateSide));
  t.s.release(FoodScene::topOf(t.plateSide));
  expectLiesIn(t.above, t.plateSide);
  expectLiesIn(t.below, t.lower);
}

TEST(FoodHandling, AServedFoodCannotMoveAndItsColliderStillBlocksPickRays) {
  StackedTable t(PlacementSurface::plate);
  // Serve the upper food where it lies.
  t.s.press(FoodScene::topOf(t.above));
  t.s.release(FoodScene::topOf(t.above));
  ASSERT_FALSE(t.above.isInputRunning);
  t.s.tick(kAfterDropWait);

  t.s.drag(t.above, FoodScene::topOf(t.plateSide));
  expectLiesIn(t.above, t.upper);
  expectLiesIn(t.below, t.lower);
  EXPECT_FALSE(t.below.isSelected);

  // With the served food's collider off, the same press reaches the food below.
  t.above.foodCollider->setEnabled(false);
  t.s.press(FoodScene::topOf(t.above));
  EXPECT_TRUE(t.below.isSelected);
  EXPECT_TRUE(t.below.isPicked);
}

TEST(FoodHandling, InputSwitchesTheCollider) {
  HandlingTable t;
  t.food.stopInputSystem();
  EXPECT_FALSE(t.food.foodCollider->enabled());
  EXPECT_FALSE(t.food.isInputRunning);
  t.food.startInputSystem();
  EXPECT_TRUE(t.food.foodCollider->enabled());
  EXPECT_TRUE(t.food.isInputRunning);
  t.food.stopInputSystem();
  // Without input a press does nothing, even on a collider the ray reaches.
  t.food.foodCollider->setEnabled(true);
  t.s.drag(t.food, FoodScene::topOf(t.grillA));
  expectLiesIn(t.food, t.woodA);
  EXPECT_FALSE(t.food.isSelected);
}

TEST(FoodHandling, TheAppearancePopGrowsWithOvershootAndReturnsToTheStartScale) {
  HandlingTable t;
  const glm::vec3 start{0.5f, 0.5f, 0.5f};
  t.food.transform().setLocalScale(start);
  t.food.startRoutine(t.food.SmallScale());
  float peak = 0.0f;
  for (int i = 0; i < 30; ++i) {
    peak = std::max(peak, t.food.transform().localScale().x);
    t.s.tick();
  }
  EXPECT_GT(peak, 0.7f);  // past start + 0.2
  EXPECT_NEAR(glm::distance(t.food.transform().localScale(), start), 0.0f, 1e-6);
}

TEST(FoodHandling, TheBackEasingFollowsItsCurveUnclamped) {
  const glm::vec3 a{1, 2, 3};
  const glm::vec3 b{3, 2, -1};
  EXPECT_EQ(GrillFood::EaseOutBack(a, b, 0.0f), a);
  EXPECT_NEAR(glm::distance(GrillFood::EaseOutBack(a, b, 1.0f), b), 0.0f, 1e-6);
  // v = 0.5: out-back is w^2 (c3 w + c1) + 1 with w = -0.5, past halfway.
  const float out = 0.25f * (2.70158f * -0.5f + 1.70158f) + 1.0f;
  EXPECT_NEAR(glm::distance(GrillFood::EaseOutBack(a, b, 0.5f), a + (b - a) * out), 0.0f, 1e-6);
  // Not clamped: it overshoots the end before it settles.
  EXPECT_GT(GrillFood::EaseOutBack(glm::vec3(0), glm::vec3(1), 0.58f).x, 1.0f);
}

// Each drop sounds of what the food lands on, once; on the grill the sizzle takes over.
TEST(FoodHandling, ADropSoundsOfTheSurfaceItLandsOn) {
  struct Case {
    FoodPlacementPoint& (*target)(HandlingTable&);
    std::vector<std::string> sounds;
  };
  const Case cases[] = {{[](HandlingTable& t) -> FoodPlacementPoint& { return t.grillA; }, {"grillDrop", "sizzle"}},
                        {[](HandlingTable& t) -> FoodPlacementPoint& { return t.plateSlot; }, {"plateDrop"}},
                        {[](HandlingTable& t) -> FoodPlacementPoint& { return t.woodA; }, {"boardDrop"}},
                        {[](HandlingTable& t) -> FoodPlacementPoint& { return t.noneSlot; }, {"boardDrop"}}};
  for (const Case& c : cases) {
    HandlingTable t;
    FoodPlacementPoint& target = c.target(t);
    SCOPED_TRACE(target.gameObject().name());
    HeardSounds heard(t.s.engine);
    t.dragTo(target);
    EXPECT_EQ(heard.names(), c.sounds);
  }
}

}  // namespace
}  // namespace ember::game::testing
