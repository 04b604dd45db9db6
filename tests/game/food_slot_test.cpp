// Slots and the plate: reset, input switch-off, registration at start and the plate's lists.
#include <gtest/gtest.h>

#include <vector>

#include "game/kitchen/plate.h"
#include "tests/game/food_scene.h"

namespace ember::game::testing {
namespace {

TEST(FoodPlacementPoint, AFoodCreatedUnderASlotTakesItBeforeItsFirstFrame) {
  FoodScene s;
  FoodPlacementPoint& slot = s.slot("Slot", {0, 0, 0}, PlacementSurface::wood);
  GrillFood& food = s.food(slot);
  GameObject& loose = s.engine.world().createObject("Loose");
  GrillFood& stray = loose.addComponent<GrillFood>();
  s.build();
  s.tick();
  EXPECT_FALSE(slot.isEmpty);
  EXPECT_EQ(slot.food.get(), &food);
  EXPECT_EQ(food.currentPlacementPoint.get(), &slot);
  EXPECT_FALSE(stray.currentPlacementPoint.isSet());
}

enum class SlotContent { empty, liveFood, destroyedFood };

class ResetPlacementPoint : public ::testing::TestWithParam<SlotContent> {};

TEST_P(ResetPlacementPoint, EmptiesTheSlotAndDestroysOnlyALiveFood) {
  FoodScene s;
  FoodPlacementPoint& slot = s.slot("Slot", {0, 0, 0}, PlacementSurface::grill, FoodType::pepper);
  GrillFood* food = GetParam() == SlotContent::empty ? nullptr : &s.food(slot, FoodType::pepper, FoodCategory::sideFood);
  s.build();
  s.tick();
  Ref<GameObject> foodObject = food ? &food->gameObject() : nullptr;
  Ref<GameObject> guide = slot.foodRotationGuide;
  if (GetParam() == SlotContent::destroyedFood) {
    // The food's object goes while the slot still names it.
    destroy(*foodObject);
    s.tick();
    ASSERT_FALSE(foodObject);
  }

  slot.ResetPlacementPoint();
  s.tick();

  EXPECT_TRUE(slot.isEmpty);
  EXPECT_FALSE(slot.food);
  EXPECT_FALSE(foodObject);
  // A food that was already gone leaves the reference as it was.
  EXPECT_EQ(slot.food.isSet(), GetParam() == SlotContent::destroyedFood);
  EXPECT_EQ(slot.surface, PlacementSurface::grill);
  EXPECT_EQ(slot.foodType, FoodType::pepper);
  EXPECT_EQ(slot.foodRotationGuide, guide);
  EXPECT_TRUE(slot.foodRotationGuide);
}

INSTANTIATE_TEST_SUITE_P(FoodPlacementPoint, ResetPlacementPoint,
                         ::testing::Values(SlotContent::empty, SlotContent::liveFood, SlotContent::destroyedFood),
                         [](const auto& info) {
                           switch (info.param) {
                             case SlotContent::empty: return "empty";
                             case SlotContent::liveFood: return "liveFood";
                             case SlotContent::destroyedFood: return "destroyedFood";
                           }
                           return "";
                         });

TEST(FoodPlacementPoint, DisableInputOnFoodStopsTheFoodsInputAndCollider) {
  FoodScene s;
  FoodPlacementPoint& slot = s.slot("Slot", {0, 0, 0}, PlacementSurface::wood);
  FoodPlacementPoint& empty = s.slot("Empty", {2, 0, 0}, PlacementSurface::wood);
  GrillFood& food = s.food(slot);
  s.build();
  s.tick();
  food.startInputSystem();
  ASSERT_TRUE(food.foodCollider->enabled());

  empty.DisableInputOnFood();
  EXPECT_TRUE(food.isInputRunning);
  slot.DisableInputOnFood();
  EXPECT_FALSE(food.isInputRunning);
  EXPECT_FALSE(food.foodCollider->enabled());
  food.startInputSystem();
  EXPECT_TRUE(food.isInputRunning);
  EXPECT_TRUE(food.foodCollider->enabled());
}

struct Served {
  int slot;
  FoodType type;
  FoodCategory category;
};

struct PlateCase {
  const char* name;
  std::vector<Served> served;  ///< in the order the foods are created
  std::vector<FoodType> mainFoods;
  std::vector<FoodType> allTypes;
};

void PrintTo(const PlateCase& c, std::ostream* os) { *os << c.name; }

class PlateLists : public ::testing::TestWithParam<PlateCase> {};

TEST_P(PlateLists, FollowTheSlotOrder) {
  const PlateCase& c = GetParam();
  FoodScene s;
  auto& plate = s.engine.world().createObject("Plate").addComponent<Plate>();
  for (int i = 0; i < 4; ++i)
    plate.placementPoints.push_back(&s.slot("PlateSlot" + std::to_string(i), {i * 1.0f, 0, 0}, PlacementSurface::plate));
  for (const Served& f : c.served) s.food(*plate.placementPoints[static_cast<size_t>(f.slot)], f.type, f.category);
  s.build();
  s.tick();

  std::vector<FoodType> mains;
  for (GrillFood* f : plate.GetFoodsOnPlate()) mains.push_back(f->foodType);
  EXPECT_EQ(mains, c.mainFoods);
  EXPECT_EQ(plate.GetFoodTypesOnPlate(), c.allTypes);
}

constexpr auto kMain = FoodCategory::mainFood;
constexpr auto kSide = FoodCategory::sideFood;
using FT = FoodType;

INSTANTIATE_TEST_SUITE_P(
    Plate, PlateLists,
    ::testing::Values(
        PlateCase{"empty", {}, {}, {}},
        PlateCase{"onlySides", {{0, FT::onion, kSide}, {2, FT::pepper, kSide}}, {}, {FT::onion, FT::pepper}},
        PlateCase{"pepperTwiceAndMeat",
                  {{3, FT::pepper, kSide}, {1, FT::meat, kMain}, {0, FT::pepper, kSide}},
                  {FT::meat},
                  {FT::pepper, FT::meat, FT::pepper}},
        PlateCase{"twoMains", {{2, FT::fish, kMain}, {0, FT::chicken, kMain}, {1, FT::eggplant, kSide}},
                  {FT::chicken, FT::fish},
                  {FT::chicken, FT::eggplant, FT::fish}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Plate, ListsSkipAFoodWhoseObjectIsGoneAndClearPlateDestroysTheRest) {
  FoodScene s;
  auto& plate = s.engine.world().createObject("Plate").addComponent<Plate>();
  FoodPlacementPoint& a = s.slot("A", {0, 0, 0}, PlacementSurface::plate);
  FoodPlacementPoint& b = s.slot("B", {1, 0, 0}, PlacementSurface::plate);
  plate.placementPoints = {&a, &b};
  GrillFood& meat = s.food(a, FT::meat, kMain);
  GrillFood& pepper = s.food(b, FT::pepper, kSide);
  s.build();
  s.tick();
  Ref<GameObject> pepperObject = &pepper.gameObject();
  destroy(meat.gameObject());
  s.tick();
  EXPECT_FALSE(a.isEmpty);  // emptiness is read from isEmpty alone
  EXPECT_TRUE(plate.GetFoodsOnPlate().empty());
  EXPECT_EQ(plate.GetFoodTypesOnPlate(), std::vector<FoodType>{FT::pepper});

  plate.ClearPlate();
  s.tick();
  EXPECT_TRUE(a.isEmpty);
  EXPECT_TRUE(b.isEmpty);
  EXPECT_FALSE(pepperObject);
  EXPECT_TRUE(plate.GetFoodTypesOnPlate().empty());
}

}  // namespace
}  // namespace ember::game::testing
