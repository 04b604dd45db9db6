/*
 * Drives a fridge with a meat box and a pepper box through choosing, letting go, unlocking and
 * refilling, and checks what the player would see, hear and have saved. A test builds a
 * FridgeScene, sets an order and fills boxes where it matters, ticks once and then taps; the
 * buttons, colliders, log lines and stored record show what the fridge decided. Log captures are
 * opened before the scene, so lines written during its setup count too unless a test clears them.
 * Waits of 0.5 to 0.8 s let slides and refills end before positions and product counts are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "heard_sounds.h"
#include "kitchen_fridge_scene.h"

using namespace ember;
using namespace ember::game;
using namespace ember::game::testing;

namespace {

// The tests look for log lines by these texts, so a reworded line in the game drops its count to 0
// and has to be changed here as well.
const std::string kUnlockLine = "If you want to display unlock button on fridge script add it here.";
// "?stenen yemek i", the three bytes of U+FFFD, then the rest.
const std::string kEnoughLine = std::string("?stenen yemek i") + std::string("\xEF\xBF\xBD") + "erisinde yeteri kadar bu food mevcut.";
const std::string kBackLine = "Fridge box moved to start point.";

// A kind listed twice means two products are needed: {meat, pepper, pepper} asks for one meat and
// two peppers. The recipe's other fields keep their defaults.
RecepieRef order(std::vector<FoodType> kinds) {
  auto r = std::make_shared<SO_Recepie>();
  r->foodType = std::move(kinds);
  return r;
}

template <class C>
bool shown(const Ref<C>& control) {
  return control->gameObject().activeSelf();
}
std::string costOn(const Ref<UIButtonController>& control) { return control->costText->text; }

// A tap finds a box through its collider, so this also tells whether a tap can choose the box.
bool colliderOn(const FridgeBox& box) { return box.boxCollider->enabled(); }

/// The box has slid all the way to the presentation point.
bool atSelectedPoint(const FridgeScene& s, const FridgeBox& box) {
  // Both positions are local, so they can be compared as long as the box and selectedPoint share a
  // parent frame. The tolerance absorbs the rounding left by the slide.
  return glm::distance(box.transform().localPosition(), s.fridge->selectedPoint->transform().localPosition()) < 1e-3f;
}

// kEnoughLine is joined from separate literals because the letter after the three bytes, e, is
// also a hex digit: in one literal it would be read as part of the last escape. The lengths 15 + 3
// + 37 give the 55 bytes checked first.
TEST(Fridge, TheFillCheckLineIsTheGamesTextByteForByte) {
  ASSERT_EQ(kEnoughLine.size(), 55u);
  EXPECT_EQ(kEnoughLine.substr(0, 15), "?stenen yemek i");
  EXPECT_EQ(static_cast<unsigned char>(kEnoughLine[15]), 0xEF);
  EXPECT_EQ(static_cast<unsigned char>(kEnoughLine[16]), 0xBF);
  EXPECT_EQ(static_cast<unsigned char>(kEnoughLine[17]), 0xBD);
  EXPECT_EQ(kEnoughLine.substr(18), "erisinde yeteri kadar bu food mevcut.");

  ScopedCapture debug(LogChannel::Debug);
  FridgeScene s;
  // One pepper needed and one held: the fill check is satisfied and writes its line once.
  s.fridge->SetRecepie(order({FoodType::pepper}));
  s.fill(*s.pepperBox, 1, FoodType::pepper);
  s.tick();
  s.tapOn(s.pepperBox->gameObject());
  ASSERT_EQ(debug.count(kEnoughLine), 1);
}

TEST(Fridge, ChoosingABoxSlidesItForwardAndSwitchesTheOtherBoxesOff) {
  ScopedCapture debug(LogChannel::Debug);
  FridgeScene s;
  s.fridge->SetRecepie(order({FoodType::meat}));
  s.tick();
  s.tapOn(s.pepperBox->gameObject());
  ASSERT_EQ(s.fridge->selectedBox.get(), s.pepperBox);
  EXPECT_FALSE(colliderOn(*s.meatBox));
  EXPECT_TRUE(colliderOn(*s.pepperBox));
  // An unlocked box whose kind is not in the order offers nothing.
  EXPECT_FALSE(shown(s.ui->refillButton));
  EXPECT_FALSE(shown(s.ui->unlockBoxButton));
  EXPECT_TRUE(shown(s.ui->pickCompleteButton));
  EXPECT_EQ(debug.count(kEnoughLine), 0);
  s.idle(0.7);
  EXPECT_TRUE(atSelectedPoint(s, *s.pepperBox));
  // Compared exactly, since a box that was not chosen must not have been moved at all.
  EXPECT_EQ(s.meatBox->transform().localPosition(), glm::vec3(-2, 0, 0));
}

// One input applied to a box that is already chosen and fully forward, and whether the box must be
// let go afterwards.
struct LetGoCase {
  const char* name;
  std::function<void(FridgeScene&)> act;
  bool letGo;
};
// GoogleTest finds this function by argument-dependent lookup and prints the case name in its
// messages; without it the parameter would be shown as raw bytes.
void PrintTo(const LetGoCase& c, std::ostream* os) { *os << c.name; }


class FridgeLetGo : public ::testing::TestWithParam<LetGoCase> {};

TEST_P(FridgeLetGo, OnlyASwipeUpOrATapOutsideTheMaskAndTheUiLetsTheBoxGo) {
  ScopedCapture debug(LogChannel::Debug);
  FridgeScene s;
  // Two meats needed and one held puts the refill button on, so the test can watch it go off when
  // the box is let go.
  s.fridge->SetRecepie(order({FoodType::meat, FoodType::meat}));
  s.fill(*s.meatBox, 1, FoodType::meat);
  s.tick();
  s.tapOn(s.meatBox->gameObject());
  ASSERT_EQ(s.fridge->selectedBox.get(), s.meatBox);
  ASSERT_TRUE(shown(s.ui->refillButton));
  // Lets the slide end first, so that each case acts on a box standing at the selected point with
  // its product taking input.
  s.idle(0.8);
  ASSERT_TRUE(atSelectedPoint(s, *s.meatBox));
  ASSERT_TRUE(s.meatBox->fppList[0]->food->isInputRunning);

  GetParam().act(s);
  // Gives a released box time to slide back to (-2, 0, 0). For a box that stays chosen, the same
  // wait shows that nothing happens late.
  s.idle(0.8);
  if (GetParam().letGo) {
    EXPECT_FALSE(s.fridge->selectedBox);
    EXPECT_FALSE(shown(s.ui->refillButton));
    EXPECT_FALSE(s.meatBox->fppList[0]->food->isInputRunning);
    EXPECT_LT(glm::distance(s.meatBox->transform().localPosition(), glm::vec3(-2, 0, 0)), 1e-3f);
    EXPECT_EQ(debug.count(kBackLine), 1);
    EXPECT_TRUE(colliderOn(*s.meatBox));
    EXPECT_TRUE(colliderOn(*s.pepperBox));
  } else {
    EXPECT_EQ(s.fridge->selectedBox.get(), s.meatBox);
    EXPECT_TRUE(shown(s.ui->refillButton));
    EXPECT_TRUE(atSelectedPoint(s, *s.meatBox));
    EXPECT_EQ(debug.count(kBackLine), 0);
    EXPECT_FALSE(colliderOn(*s.pepperBox));
  }
}

// The lambda at the end turns the case name into the test name's suffix, so the names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FridgeLetGo,
    ::testing::Values(
        // B's collider is off, and nothing on the mask lies behind it.
        LetGoCase{"TapOnAnotherBox", [](FridgeScene& s) { s.tapOn(s.pepperBox->gameObject()); }, true},
        LetGoCase{"TapOnTheChosenBox", [](FridgeScene& s) { s.tapOn(s.meatBox->gameObject()); }, false},
        LetGoCase{"TapOnAFridgePartOnTheMask", [](FridgeScene& s) { s.tapOn(*s.engine.world().find("/Fridge/Door")); }, false},
        LetGoCase{"TapOnAnObjectOffTheMask", [](FridgeScene& s) { s.tapOn(*s.engine.world().find("/Fridge/Wall")); }, true},
        LetGoCase{"TapOnNothing", [](FridgeScene& s) { s.tap({1000, 1800}); }, true},
        // Nothing but the control lies under the corner: without the UI test it would let go.
        LetGoCase{"TapOnAControl", [](FridgeScene& s) { s.tap({100, 100}); }, false},
        LetGoCase{"SwipeUpFromTheChosenBox", [](FridgeScene& s) { s.swipeUp(s.pixelOf(s.meatBox->gameObject())); }, true},
        LetGoCase{"NoInput", [](FridgeScene& s) { s.tick(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Changing boxes takes two taps. The first finds the pepper box's collider off, so it counts as a
// tap outside and lets the meat box go, which switches the collider on again; the second can then
// hit the pepper box. There is no wait between them, so the second choice does not depend on the
// meat box being back.
TEST(Fridge, AfterALetGoASecondTapChoosesTheOtherBox) {
  FridgeScene s;
  s.tick();
  s.tapOn(s.meatBox->gameObject());
  s.idle(0.8);
  s.tapOn(s.pepperBox->gameObject());
  EXPECT_FALSE(s.fridge->selectedBox);
  EXPECT_TRUE(colliderOn(*s.pepperBox));
  s.tapOn(s.pepperBox->gameObject());
  EXPECT_EQ(s.fridge->selectedBox.get(), s.pepperBox);
}

TEST(Fridge, ALockedBoxShowsTheUnlockButtonWithItsCostAndRunsNoFillCheck) {
  ScopedCapture debug(LogChannel::Debug);
  FridgeScene s({.unlocked = {}});
  s.fridge->SetRecepie(order({FoodType::meat}));
  // The button's label must come from this box's own cost, which is set before the tap that shows
  // it.
  s.pepperBox->unlockCost = 40;
  s.fill(*s.pepperBox, 1, FoodType::pepper);
  s.tick();
  // Two peppers needed and one held would offer a refill on an unlocked box. The hidden refill
  // button below therefore shows that the lock is looked at before the fill.
  s.fridge->SetRecepie(order({FoodType::pepper, FoodType::pepper}));
  s.tapOn(s.pepperBox->gameObject());
  EXPECT_EQ(debug.count(kUnlockLine), 1);
  EXPECT_TRUE(shown(s.ui->unlockBoxButton));
  EXPECT_EQ(costOn(s.ui->unlockBoxButton), "40");
  EXPECT_FALSE(shown(s.ui->refillButton));
  EXPECT_TRUE(shown(s.ui->pickCompleteButton));
  EXPECT_EQ(debug.count(kEnoughLine), 0);
  // The second unlock line belongs to the end of the slide, so it is counted after the wait.
  // Arriving must not let the products of a locked box take input either.
  s.idle(0.8);
  EXPECT_EQ(debug.count("Enable unlock button here."), 1);
  EXPECT_FALSE(s.pepperBox->fppList[0]->food->isInputRunning);
}

// An order and a number of peppers in the box, with the expected result: whether a refill is
// offered and how often the fill line is written.
struct FillCase {
  const char* name;
  std::vector<FoodType> order;
  int pepperProducts;
  bool refill;
  int enoughLines;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }


class FridgeFillCheck : public ::testing::TestWithParam<FillCase> {};

// The need is the number of times the box's kind occurs in the order, and a refill is offered when
// fewer are held. With {meat, pepper, pepper} the need is 2: one held offers a refill, two held
// write the fill line instead. A kind with no place in the order gives neither.
TEST_P(FridgeFillCheck, OffersARefillWhenTheBoxHoldsFewerThanTheOrderNeeds) {
  const FillCase& c = GetParam();
  ScopedCapture debug(LogChannel::Debug);
  FridgeScene s;
  s.fridge->SetRecepie(order(c.order));
  s.fill(*s.pepperBox, c.pepperProducts, FoodType::pepper);
  s.tick();
  s.tapOn(s.pepperBox->gameObject());
  EXPECT_EQ(shown(s.ui->refillButton), c.refill);
  // For an unlocked box the two buttons exclude each other: offering the refill takes the
  // pick-complete button away.
  EXPECT_EQ(shown(s.ui->pickCompleteButton), !c.refill);
  // The label matters just when the button is offered, so its price is not checked on a hidden
  // one.
  if (c.refill) {
    EXPECT_EQ(costOn(s.ui->refillButton), "20");
  }
  EXPECT_EQ(debug.count(kEnoughLine), c.enoughLines);
  EXPECT_FALSE(shown(s.ui->unlockBoxButton));
}

// The cases lie on both sides of the limit: 1, 2 and 3 held for a need of 2, and 0 held for a need
// of 1 and of 0. The meat's place in the list varies to show that order of entries does not
// matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, FridgeFillCheck,
    ::testing::Values(FillCase{"TwoNeededOneHeld", {FoodType::meat, FoodType::pepper, FoodType::pepper}, 1, true, 0},
                      FillCase{"TwoNeededTwoHeld", {FoodType::meat, FoodType::pepper, FoodType::pepper}, 2, false, 1},
                      FillCase{"TwoNeededThreeHeld", {FoodType::pepper, FoodType::meat, FoodType::pepper}, 3, false, 1},
                      FillCase{"OneNeededNoneHeld", {FoodType::pepper}, 0, true, 0},
                      FillCase{"NotInTheOrder", {FoodType::meat, FoodType::meat}, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fridge, TheFillCheckRunsOnlyWhileNoRefillIsOffered) {
  ScopedCapture debug(LogChannel::Debug);
  FridgeScene s;
  s.fridge->SetRecepie(order({FoodType::pepper}));
  s.fill(*s.pepperBox, 1, FoodType::pepper);
  s.tick();
  // With one pepper needed and one held, a check that ran would write the fill line. Turning the
  // button on beforehand must suppress it, and the 99 shows that the label was not overwritten.
  s.ui->EnableRefillButton(99);
  s.tapOn(s.pepperBox->gameObject());
  EXPECT_EQ(debug.count(kEnoughLine), 0);
  EXPECT_EQ(costOn(s.ui->refillButton), "99");
}

TEST(Fridge, ChoosingASecondBoxRunsTheFillCheckAfresh) {
  FridgeScene s;
  // Both boxes are empty and both kinds are needed, so each box offers a refill when it is chosen.
  s.fridge->SetRecepie(order({FoodType::meat, FoodType::pepper}));
  s.tick();
  s.tapOn(s.pepperBox->gameObject());
  ASSERT_TRUE(shown(s.ui->refillButton));
  s.tapOn(s.meatBox->gameObject());  // its collider is off: this lets the pepper box go
  EXPECT_FALSE(shown(s.ui->refillButton));
  // Switched on by hand so that the last expectation means something: the new refill offer has to
  // switch it off again.
  s.ui->EnablePickCompleteButton();
  s.tapOn(s.meatBox->gameObject());
  EXPECT_EQ(s.fridge->selectedBox.get(), s.meatBox);
  EXPECT_TRUE(shown(s.ui->refillButton));
  EXPECT_FALSE(shown(s.ui->pickCompleteButton));
}

// The ids stored as unlocked, the id given to the meat box, and the lock state each box must end
// up with.
struct LockCase {
  const char* name;
  std::vector<std::string> unlocked;
  std::string meatId;
  bool meatLocked;
  bool pepperLocked;
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }


class FridgeLockStatus : public ::testing::TestWithParam<LockCase> {};

TEST_P(FridgeLockStatus, TheRecordUnlocksTheBoxesItNamesBeforeTheFirstFrame) {
  const LockCase& c = GetParam();
  ScopedCapture errors(LogChannel::Error);
  FridgeScene s({.unlocked = c.unlocked});
  // The id is changed after the scene is built and before the first tick, so the record has to be
  // matched against the boxes no earlier than that tick. SameIdTwice depends on this.
  s.meatBox->fridgeBoxID = c.meatId;
  s.tick();
  EXPECT_EQ(s.meatBox->isLocked, c.meatLocked);
  EXPECT_EQ(s.meatBox->lockObject->activeSelf(), c.meatLocked);
  EXPECT_EQ(s.pepperBox->isLocked, c.pepperLocked);
  EXPECT_EQ(s.pepperBox->lockObject->activeSelf(), c.pepperLocked);
  // An id in the record that fits no box is passed over without an error line.
  EXPECT_EQ(errors.lines(), std::vector<std::string>{});
}

// Ids are matched by exact text, so MeatBox does not unlock meatBox, and one stored id unlocks
// every box that carries it.
INSTANTIATE_TEST_SUITE_P(Cases, FridgeLockStatus,
                         ::testing::Values(LockCase{"NewRecord", PlayerData{}.unlockedFridgeBoxes, "meatBox", false, false},
                                           LockCase{"UnknownIdIgnored", {"fishBox", "pepperBox"}, "meatBox", true, false},
                                           LockCase{"CaseSensitive", {"MeatBox"}, "meatBox", true, true},
                                           LockCase{"SameIdTwice", {"pepperBox"}, "pepperBox", false, false},
                                           LockCase{"Empty", {}, "meatBox", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A starting sum and whether it covers the price. The unlock and the refill tests share this type
// with different prices.
struct MoneyCase {
  const char* name;
  int32_t money;
  bool paid;
};
void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.name; }


class FridgeUnlock : public ::testing::TestWithParam<MoneyCase> {};

// The price here is 50: 49 is refused and stays 49, 50 leaves 0, and 80 leaves 30. Memory, the
// lock object, the button and the stored record must agree in both outcomes.
TEST_P(FridgeUnlock, PaysTheUnlockCostWhenTheMoneyIsThere) {
  const MoneyCase& c = GetParam();
  ScopedCapture debug(LogChannel::Debug);
  FridgeScene s({.money = c.money, .unlocked = {"pepperBox"}});
  // Puts a product in slot 0, whose input flag is read further down.
  s.fill(*s.meatBox, 1, FoodType::meat);
  s.tick();
  s.tapOn(s.meatBox->gameObject());
  ASSERT_TRUE(shown(s.ui->unlockBoxButton));
  // Called straight after the tap, while the box is still sliding forward.
  s.fridge->UnlockBox();
  EXPECT_EQ(debug.count("Not enough money to unlock."), c.paid ? 0 : 1);
  EXPECT_EQ(s.gameManager->playerData.moneyAmount, c.paid ? c.money - 50 : c.money);
  EXPECT_EQ(s.meatBox->isLocked, !c.paid);
  EXPECT_EQ(s.meatBox->lockObject->activeSelf(), !c.paid);
  EXPECT_EQ(shown(s.ui->unlockBoxButton), !c.paid);
  // Unlocked while still moving forward: its products can be dragged at once.
  EXPECT_EQ(s.meatBox->fppList[0]->food->isInputRunning, c.paid);
  // Read back through the store, to show that the sum and the box list were saved and not just
  // changed in memory. The new id goes after the ones already there.
  const PlayerData stored = SaveLoad::LoadPlayer();
  EXPECT_EQ(stored.moneyAmount, s.gameManager->playerData.moneyAmount);
  const std::vector<std::string> expected = c.paid ? std::vector<std::string>{"pepperBox", "meatBox"} : std::vector<std::string>{"pepperBox"};
  EXPECT_EQ(stored.unlockedFridgeBoxes, expected);
  // On arrival the box is checked again: still locked writes the line, unlocked during the slide
  // does not.
  s.idle(0.8);
  EXPECT_EQ(debug.count("Enable unlock button here."), c.paid ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FridgeUnlock,
                         ::testing::Values(MoneyCase{"TooLittle", 49, false}, MoneyCase{"ExactlyEnough", 50, true},
                                           MoneyCase{"More", 80, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards against a stored state in which the money is gone but the box is still locked. The unlock
// logs two saves, yet one text reaches the disk, and it holds both changes.
TEST(Fridge, AnUnlockReachesTheDiskWithItsSpendInOneWrite) {
  ScopedCapture debug(LogChannel::Debug);
  ScopedCapture trace(LogChannel::Trace);
  FridgeScene s({.money = 80, .unlocked = {"pepperBox"}});
  s.tick();
  s.tapOn(s.meatBox->gameObject());
  // What a stop at any moment would leave: each text that reached the disk.
  std::vector<PlayerData> written;
  // Installed after the tap, so it collects just what UnlockBox writes. The file is opened anew
  // each time, which reads the text on disk and not the values held in memory.
  s.store.setAfterSave([&written](const std::filesystem::path& file) {
    PlayerData d;
    EXPECT_FALSE(SaveLoad::readRecord(SettingsStore::open(file.parent_path()).getOr("udata", ""), d));
    written.push_back(d);
  });
  debug.clear();
  trace.clear();
  s.fridge->UnlockBox();
  ASSERT_EQ(written.size(), 1u);
  // 80 minus the price of 50.
  EXPECT_EQ(written[0].moneyAmount, 30);
  EXPECT_EQ(written[0].unlockedFridgeBoxes, (std::vector<std::string>{"pepperBox", "meatBox"}));
  EXPECT_EQ(debug.lines(), (std::vector<std::string>{"Set ui money data after spending here.", "Player data saved.",
                                                     "Player data saved."}));
  const std::string save = R"({"event":"save","key":"udata","moneyAmount":30,"currentLevelIndex":0})";
  EXPECT_EQ(trace.count(save), 2);
  EXPECT_EQ(s.gameManager->playerData.unlockedFridgeBoxes, (std::vector<std::string>{"pepperBox", "meatBox"}));
}

class FridgeRefill : public ::testing::TestWithParam<MoneyCase> {};

// The price here is 20: 19 is refused, 20 leaves 0 and 35 leaves 15. A paid refill brings the box
// from 1 product to 3, more than the order's 2, because it fills slots and not the need.
TEST_P(FridgeRefill, PaysTheRefillCostAndFillsTheEmptySlots) {
  const MoneyCase& c = GetParam();
  ScopedCapture debug(LogChannel::Debug);
  FridgeScene s({.money = c.money});
  s.fridge->SetRecepie(order({FoodType::pepper, FoodType::pepper}));
  s.fill(*s.pepperBox, 1, FoodType::pepper);
  s.tick();
  s.tapOn(s.pepperBox->gameObject());
  ASSERT_TRUE(shown(s.ui->refillButton));
  s.fridge->RefillBox();
  // The count is read after half a second, so the products may arrive over several frames.
  s.idle(0.5);
  EXPECT_EQ(debug.count("Not enough money to refill."), c.paid ? 0 : 1);
  EXPECT_EQ(s.gameManager->playerData.moneyAmount, c.paid ? c.money - 20 : c.money);
  EXPECT_EQ(SaveLoad::LoadPlayer().moneyAmount, s.gameManager->playerData.moneyAmount);
  EXPECT_EQ(shown(s.ui->refillButton), !c.paid);
  EXPECT_EQ(s.pepperBox->GetProductCount(), c.paid ? 3 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FridgeRefill,
                         ::testing::Values(MoneyCase{"TooLittle", 19, false}, MoneyCase{"ExactlyEnough", 20, true},
                                           MoneyCase{"More", 35, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fridge, UnlockAndRefillWithNoBoxChosenDoNothing) {
  ScopedCapture debug(LogChannel::Debug);
  ScopedCapture errors(LogChannel::Error);
  // 500 would pay for both purchases and both boxes are locked, so the unchanged sum is due to no
  // box being chosen. Not even a refusal is logged.
  FridgeScene s({.money = 500, .unlocked = {}});
  s.tick();
  s.fridge->UnlockBox();
  s.fridge->RefillBox();
  s.idle(0.5);
  EXPECT_EQ(s.gameManager->playerData.moneyAmount, 500);
  EXPECT_TRUE(s.meatBox->isLocked);
  EXPECT_EQ(s.meatBox->GetProductCount(), 0);
  EXPECT_EQ(s.pepperBox->GetProductCount(), 0);
  EXPECT_TRUE(debug.lines().empty());
  EXPECT_EQ(errors.lines(), std::vector<std::string>{});
}

// With authoringTool set, a frame without a press still writes the Overlay line. A tap is two
// frames, press and release: on the box they give the clicked line and then the Overlay line, on a
// control the Overlay line twice. The texts are matched as the game spells them.
TEST(Fridge, InsideAnAuthoringToolTheTapOutsideStepWritesWhatItSees) {
  ScopedCapture debug(LogChannel::Debug);
  FridgeScene s({.authoringTool = true});
  s.tick();
  s.tapOn(s.meatBox->gameObject());
  ASSERT_EQ(s.fridge->selectedBox.get(), s.meatBox);
  debug.clear();
  s.tick();
  EXPECT_EQ(debug.lines(), std::vector<std::string>{"Pointer ove ui object.Overlay"});
  s.idle(0.8);
  debug.clear();
  s.tapOn(s.meatBox->gameObject());  // the release frame has no press
  EXPECT_EQ(debug.lines(), (std::vector<std::string>{"clicked object is MeatBox", "Pointer ove ui object.Overlay"}));
  debug.clear();
  s.tap({100, 100});
  EXPECT_EQ(debug.lines(), (std::vector<std::string>{"Pointer ove ui object.Overlay", "Pointer ove ui object.Overlay"}));
  EXPECT_EQ(s.fridge->selectedBox.get(), s.meatBox);
  s.tap({1000, 1800});
  EXPECT_FALSE(s.fridge->selectedBox);
}

// The same taps as in the authoring tool test, with the default setup, must leave the log empty.
TEST(Fridge, OnADeviceTheTapOutsideStepWritesNothing) {
  ScopedCapture debug(LogChannel::Debug);
  FridgeScene s;
  s.tick();
  s.tapOn(s.meatBox->gameObject());
  s.idle(0.8);
  debug.clear();
  s.tapOn(s.meatBox->gameObject());
  s.tap({100, 100});
  EXPECT_TRUE(debug.lines().empty());
}

}  // namespace

// A chosen box slides out with a rush of air and back a little lower and softer.
TEST(Fridge, ABoxSlidesOutWhenChosenAndBackWhenLetGo) {
  FridgeScene s;
  HeardSounds heard(s.engine);
  s.fridge->SetRecepie(order({FoodType::meat}));
  s.tick();
  s.tapOn(s.pepperBox->gameObject());
  ASSERT_EQ(s.fridge->selectedBox.get(), s.pepperBox);
  // The list is compared whole, so choosing the box must make this one sound and no other.
  ASSERT_EQ(heard.names(), std::vector<std::string>{"boxSlide"});
  s.idle(0.8);
  s.swipeUp(s.pixelOf(s.pepperBox->gameObject()));
  ASSERT_FALSE(s.fridge->selectedBox);
  const auto slides = heard.of("boxSlide");
  ASSERT_EQ(slides.size(), 2u);
  // Compared with each other and not with fixed numbers, so the sound can be retuned as long as
  // the way back stays lower and softer.
  EXPECT_LT(slides[1].pitch, slides[0].pitch);
  EXPECT_LT(slides[1].gain, slides[0].gain);
}

// A purchase sounds only when it is paid: the unlock chimes, the refill rings a coin.
TEST(Fridge, APaidUnlockChimesAndAPaidRefillRingsACoin) {
  struct Case {
    const char* name;
    bool unlock;
    int32_t money;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"UnlockPaid", true, 50, {"unlock"}},   {"UnlockTooDear", true, 49, {}},
      {"RefillPaid", false, 20, {"coin"}},    {"RefillTooDear", false, 19, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaving meatBox out of the record locks it for the unlock cases; the refill cases have both
    // boxes open. With two meats needed and one held, the open box offers a refill.
    FridgeScene s({.money = c.money, .unlocked = c.unlock ? std::vector<std::string>{"pepperBox"} : std::vector<std::string>{"meatBox", "pepperBox"}});
    HeardSounds heard(s.engine);
    s.fridge->SetRecepie(order({FoodType::meat, FoodType::meat}));
    s.fill(*s.meatBox, 1, FoodType::meat);
    s.tick();
    s.tapOn(s.meatBox->gameObject());
    ASSERT_TRUE(shown(c.unlock ? s.ui->unlockBoxButton : s.ui->refillButton));
    // Drops the slide sound made by the tap, so that the list holds the purchase alone.
    heard.clear();
    if (c.unlock)
      s.fridge->UnlockBox();
    else
      s.fridge->RefillBox();
    EXPECT_EQ(heard.names(), c.heard);
  }
}

