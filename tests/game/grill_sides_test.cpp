// What GrillSides tells from one look at the grill to the next: which foods lie there, which
// were just laid there and which lie on another side than the one they last lay on the grill
// with, through lifting, turning in the hand, leaving the slot and the grill going away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kitchen/grill_sides.h"
#include "tests/game/food_scene.h"

namespace ember::game::testing {
namespace {

using Side = GrillFood::CookSide;

struct GrillTable : TwoFoodsOnAGrid {
  GrillTable() {
    s.build();
    s.tick();  // the foods take their slots
    for (FoodPlacementPoint* slot : {&left, &right}) slot->isEmpty = true;
    for (GrillFood* food : {&a, &b}) food->isOnGrill = false;
  }
};

TEST(GrillSides, TellsWhatWasLaidAndWhatTurnedFromLookToLook) {
  // One food in the left slot, look by look.
  enum class Where { onGrill, held, outOfSlot, noGrid };
  struct Look {
    Where where;
    Side side;
    bool lying, laid, turned;
  };
  struct Case {
    const char* name;
    std::vector<Look> looks;
  };
  const Case cases[] = {
      {"laid, then left lying",
       {{Where::onGrill, Side::back, true, true, false}, {Where::onGrill, Side::back, true, false, false}}},
      {"turned where it lies",
       {{Where::onGrill, Side::back, true, true, false},
        {Where::onGrill, Side::front, true, false, true},
        {Where::onGrill, Side::front, true, false, false}}},
      {"lifted and laid back as it was",
       {{Where::onGrill, Side::back, true, true, false},
        {Where::held, Side::back, false, false, false},
        {Where::onGrill, Side::back, true, true, false}}},
      {"lifted, turned in the hand and laid back",
       {{Where::onGrill, Side::back, true, true, false},
        {Where::held, Side::front, false, false, false},
        {Where::held, Side::front, false, false, false},
        {Where::onGrill, Side::front, true, true, true}}},
      {"turned in the hand and back again before it was laid",
       {{Where::onGrill, Side::back, true, true, false},
        {Where::held, Side::front, false, false, false},
        {Where::onGrill, Side::back, true, true, false}}},
      {"taken out of its slot and put back turned",
       {{Where::onGrill, Side::back, true, true, false},
        {Where::outOfSlot, Side::front, false, false, false},
        {Where::onGrill, Side::front, true, true, true}}},
      {"held before it ever lay on the grill",
       {{Where::held, Side::back, false, false, false}, {Where::onGrill, Side::front, true, true, false}}},
      {"the grill gone for a look",
       {{Where::onGrill, Side::back, true, true, false},
        {Where::noGrid, Side::back, false, false, false},
        {Where::onGrill, Side::front, true, true, true}}},
  };
  for (const Case& c : cases) {
    GrillTable t;
    GrillSides sides;
    for (size_t i = 0; i < c.looks.size(); ++i) {
      const Look& look = c.looks[i];
      SCOPED_TRACE(std::string(c.name) + ", look " + std::to_string(i + 1));
      t.left.isEmpty = look.where == Where::outOfSlot;
      t.a.isOnGrill = look.where != Where::held;
      t.a.isPicked = look.where == Where::held;
      t.a.currentCookSide = look.side;
      const std::vector<GrillSides::Lying> lying = sides.look(look.where == Where::noGrid ? nullptr : &t.grid);
      ASSERT_EQ(lying.size(), look.lying ? 1u : 0u);
      if (!look.lying) continue;
      EXPECT_EQ(lying[0].food, &t.a);
      EXPECT_EQ(lying[0].laid, look.laid);
      EXPECT_EQ(lying[0].turned, look.turned);
    }
  }
}

TEST(GrillSides, ListsTheFoodsLyingInSlotOrderEachWithItsOwnSide) {
  GrillTable t;
  GrillSides sides;
  for (FoodPlacementPoint* slot : {&t.left, &t.right}) slot->isEmpty = false;
  t.a.isOnGrill = t.b.isOnGrill = true;
  t.a.currentCookSide = t.b.currentCookSide = Side::back;
  std::vector<GrillSides::Lying> lying = sides.look(&t.grid);
  ASSERT_EQ(lying.size(), 2u);
  EXPECT_EQ(lying[0].food, &t.a);
  EXPECT_EQ(lying[1].food, &t.b);
  EXPECT_TRUE(lying[0].laid && lying[1].laid);
  t.b.currentCookSide = Side::front;
  lying = sides.look(&t.grid);
  ASSERT_EQ(lying.size(), 2u);
  EXPECT_FALSE(lying[0].turned) << "a still lies as it did";
  EXPECT_TRUE(lying[1].turned);
}

}  // namespace
}  // namespace ember::game::testing
