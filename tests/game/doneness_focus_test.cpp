// Which food the doneness readout on the screen speaks of (DonenessFocus): the one last laid on
// the grill or turned, while it lies there or is held; then the one changed before it that is
// still on the grill; none, and the readout hidden, with the grill empty.
#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "game/kitchen/grill.h"
#include "game/ui/doneness_focus.h"
#include "tests/game/food_scene.h"

namespace ember::game::testing {
namespace {

using Side = GrillFood::CookSide;

struct FocusTable : TwoFoodsOnAGrid {
  DonenessFocus* focus = nullptr;
  GameObject* panel = nullptr;

  FocusTable() {
    World& w = s.engine.world();
    auto& grill = w.createObject("Grill").addComponent<Grill>();
    grill.currentGrid = &grid;
    for (GrillFood* food : {&a, &b}) {
      GameObject& mark = w.createObject("Focus", &food->cookSlider->gameObject().transform());
      mark.setActive(false);
      food->cookSlider->focusMark = &mark;
    }
    panel = &w.createObject("Readout");
    panel->addComponent<UiRect>();
    auto& readout = panel->addComponent<CookSlider>();
    readout.cookSlider = &panel->addComponent<Slider>();
    focus = &w.createObject("Overlay").addComponent<DonenessFocus>();
    focus->grillManager = &grill;
    focus->readout = &readout;
    focus->panel = panel;
    s.build();
    s.tick();
  }
  static void lay(GrillFood& food, Side side = Side::back) {
    food.isOnGrill = true;
    food.currentCookSide = side;
  }
  const GrillFood* spokenOf() const { return focus->readout->food.get(); }
  static bool framed(const GrillFood& food) { return food.cookSlider->focusMark->activeSelf(); }
};

TEST(DonenessFocus, SpeaksOfTheFoodLastLaidDownOrTurnedAndFramesItsBar) {
  FocusTable t;
  EXPECT_FALSE(t.panel->activeSelf()) << "nothing on the grill";
  t.lay(t.a);
  t.s.tick();
  t.lay(t.b);
  t.s.tick();
  EXPECT_EQ(t.spokenOf(), &t.b);
  EXPECT_TRUE(t.panel->activeSelf());
  EXPECT_TRUE(FocusTable::framed(t.b));
  EXPECT_FALSE(FocusTable::framed(t.a));
  t.a.currentCookSide = Side::front;  // turned over
  t.s.tick();
  EXPECT_EQ(t.spokenOf(), &t.a);
  EXPECT_TRUE(FocusTable::framed(t.a));
  EXPECT_FALSE(FocusTable::framed(t.b));
  t.s.tick(5);
  EXPECT_EQ(t.spokenOf(), &t.a) << "a food left cooking keeps the readout";
}

TEST(DonenessFocus, AHeldFoodKeepsItAndTheNextOnTheGrillTakesItOver) {
  FocusTable t;
  t.lay(t.a);
  t.s.tick();
  t.lay(t.b);
  t.s.tick();
  t.b.isOnGrill = false;  // lifted off and held
  t.b.isPicked = true;
  t.s.tick();
  EXPECT_EQ(t.spokenOf(), &t.b);
  t.b.isPicked = false;  // let go on the plate
  t.s.tick();
  EXPECT_EQ(t.spokenOf(), &t.a);
  EXPECT_TRUE(FocusTable::framed(t.a));
  EXPECT_FALSE(FocusTable::framed(t.b));
  t.a.isOnGrill = false;
  t.s.tick();
  EXPECT_EQ(t.spokenOf(), nullptr);
  EXPECT_FALSE(t.panel->activeSelf()) << "the grill is empty";
}

}  // namespace
}  // namespace ember::game::testing
