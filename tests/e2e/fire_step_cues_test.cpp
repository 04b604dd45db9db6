// The fire's cues in the shipped scene: once a fire hint has gone, the sack's opening and the
// sticks still wanted (and while one is pushed, how far it has come) stay on the screen until
// the step is done; while the sack's hint is shown its hand rubs left and right, and the
// sticks' hint's hand pushes up from where a press picks a stick; a player who was shown no
// hint is shown no cue.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_rig.h"
#include "game/stations/fire_wood.h"
#include "game/stations/fire_wood_manager.h"
#include "game/stations/pouch.h"
#include "game/ui/fire_step_cues.h"
#include "game/ui/in_game_ui_controller.h"
#include "tests/e2e/shipped_kitchen.h"
#include "tests/engine/queued_input.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using namespace ember::game;

namespace {

class Kitchen : public test::ShippedKitchen {
 public:
  explicit Kitchen(const test::TempDir& data) : ShippedKitchen(data.path()) {
    EXPECT_TRUE(loaded);
    cues = engine.world().find("/Overlay")->getComponent<FireStepCues>();
    ui = engine.world().find("/Overlay")->getComponent<InGameUIController>();
    engine.tick();
  }
  /// Enters a step of the fire as the level flow does, its hint shown, then the first press.
  void teach(LevelState step) {
    levels->currentLevelState = step;
    step == LevelState::CoalState ? ui->TogglePouchTutorial(true) : ui->ToggleMoveWoodTutorial(true);
    engine.tick();
    step == LevelState::CoalState ? ui->TogglePouchTutorial(false) : ui->ToggleMoveWoodTutorial(false);
    engine.tick();
  }
  /// The cue's words; empty while it is hidden.
  std::string cue() const {
    return cues->cue->activeInHierarchy() ? cues->cueText->text : "";
  }
  void placeStick(size_t i) {
    levels->fireWoodManager->fireWoods.at(i)->isPlaced = true;
    engine.tick();
  }

  FireStepCues* cues = nullptr;
  InGameUIController* ui = nullptr;
};

}  // namespace

TEST(FireStepCues, SticksWantedCountsDownInWords) {
  struct Case {
    size_t placed, total;
    const char* words;
  } cases[] = {{1, 3, "Drag up on the sticks: 2 more"},
               {2, 3, "Drag the last stick up"},
               {0, 3, "Drag up on the sticks: 3 more"},
               {3, 3, "Drag up on the sticks: 0 more"}};
  for (const Case& c : cases) EXPECT_EQ(FireStepCues::sticksWanted(c.placed, c.total), c.words) << c.placed;
}

// While a stick is pushed it is not counted among those after it: pushing the last one says so.
TEST(FireStepCues, WhileAStickIsPushedTheWordsCountTheSticksAfterIt) {
  struct Case {
    size_t placed, total;
    const char* words;
  } cases[] = {{0, 3, "Keep pushing, then 2 more"},
               {1, 3, "Keep pushing, then 1 more"},
               {2, 3, "Keep pushing: the last one"},
               {3, 3, "Keep pushing: the last one"}};
  for (const Case& c : cases) EXPECT_EQ(FireStepCues::sticksAfterThisOne(c.placed, c.total), c.words) << c.placed;
}

TEST(FireStepCues, TheSticksCueFollowsTheSticksPlacedAndGoesWhenAllAreDown) {
  test::TempDir data;
  Kitchen k(data);
  ASSERT_NE(k.cues, nullptr);
  ASSERT_EQ(k.levels->fireWoodManager->fireWoods.size(), 3u);
  k.teach(LevelState::FireWoodState);
  EXPECT_EQ(k.cue(), "Drag up on the sticks: 3 more") << "the hint has gone at a press that pushed no stick home";
  k.placeStick(0);
  EXPECT_EQ(k.cue(), "Drag up on the sticks: 2 more");
  k.placeStick(1);
  EXPECT_EQ(k.cue(), "Drag the last stick up");
  EXPECT_FALSE(k.cues->progress->activeSelf()) << "the sack's bar is not the sticks'";
  k.placeStick(2);
  k.levels->fireWoodManager->CheckIfAllWoodsPlaced();
  k.engine.tick();
  EXPECT_EQ(k.cue(), "");
}

// Through the station's pick area, as a player pushes: the cue counts the sticks after the one
// pushed, its bar fills with the push, and a stick let go early is counted again.
TEST(FireStepCues, APushedStickFillsTheBarAndIsNotCountedAmongThoseLeft) {
  test::TempDir data;
  Kitchen k(data);
  test::QueuedInput input;
  k.engine.setInputSource(&input);
  k.engine.world().find("/MainCamera")->getComponent<CameraRig>()->blendSpeed = 0.0f;
  k.levels->cameraManager->EnableGrillPrepCam();
  k.engine.tick();
  FireWoodManager& wood = *k.levels->fireWoodManager;
  wood.EnableWoodPicking();
  k.teach(LevelState::FireWoodState);
  const auto* area = wood.getComponent<BoxCollider>();
  ASSERT_NE(area, nullptr);
  const glm::vec2 pickAt(Camera::main()->worldToScreenPoint(wood.transform().transformPoint(area->center)));
  const auto frame = [&](glm::vec2 at, bool down, bool held, bool up) {
    input.queue.push_back(InputFrame::pointer(at, down, held, up));
    k.engine.tick();
  };
  const float track = k.cues->progress->getComponent<UiRect>()->size.x;

  frame(pickAt, true, true, false);
  frame(pickAt, false, true, false);
  ASSERT_NE(wood.pushedFireWood(), nullptr) << "the press on the pick area picked no stick";
  EXPECT_EQ(k.cue(), "Keep pushing, then 2 more");
  EXPECT_TRUE(k.cues->progress->activeSelf());
  const float picked = k.cues->progressFill->size.x;
  frame(pickAt + glm::vec2(0.0f, 30.0f), false, true, false);
  frame(pickAt + glm::vec2(0.0f, 60.0f), false, true, false);
  frame(pickAt + glm::vec2(0.0f, 60.0f), false, true, false);
  const float pushed = k.cues->progressFill->size.x;
  EXPECT_GT(pushed, picked) << "the bar grows as the stick goes up its path";
  EXPECT_LT(pushed, track) << "not yet placed";
  frame(pickAt + glm::vec2(0.0f, 60.0f), false, false, true);
  k.engine.tick();
  EXPECT_EQ(wood.pushedFireWood(), nullptr);
  EXPECT_EQ(k.cue(), "Drag up on the sticks: 3 more") << "let go early, the stick is back in the pile";
  EXPECT_FALSE(k.cues->progress->activeSelf());

  k.placeStick(0);
  k.placeStick(1);
  EXPECT_EQ(k.cue(), "Drag the last stick up");
  frame(pickAt, true, true, false);
  frame(pickAt, false, true, false);
  EXPECT_EQ(k.cue(), "Keep pushing: the last one") << "the stick under the finger is the one left";
}

// The sticks' hint shows where to press: its hand starts on the pile, where a press picks a
// stick, and pushes up from there.
TEST(FireStepCues, TheSticksHintsHandPressesWhereAStickIsPickedAndPushesUp) {
  test::TempDir data;
  Kitchen k(data);
  test::QueuedInput input;
  k.engine.setInputSource(&input);
  k.engine.world().find("/MainCamera")->getComponent<CameraRig>()->blendSpeed = 0.0f;
  k.levels->cameraManager->EnableGrillPrepCam();
  k.engine.tick();
  FireWoodManager& wood = *k.levels->fireWoodManager;
  wood.EnableWoodPicking();
  k.levels->currentLevelState = LevelState::FireWoodState;
  k.ui->ToggleMoveWoodTutorial(true);
  k.engine.tick();
  UiRect& hand = *k.cues->woodHintHand;
  const float scale = hand.canvas()->scaleFactor(1080.0f, 1920.0f);
  const glm::vec2 pressAt = hand.anchoredPosition * scale;
  float highest = pressAt.y;
  for (int i = 0; i < 60; ++i) {
    k.engine.tick();
    highest = std::max(highest, hand.anchoredPosition.y * scale);
    EXPECT_NEAR(hand.anchoredPosition.x * scale, pressAt.x, 0.5f);
  }
  EXPECT_GT(highest, pressAt.y + 200.0f) << "the hand pushes up";

  k.ui->ToggleMoveWoodTutorial(false);
  input.queue.push_back(InputFrame::pointer(pressAt, true, true, false));
  input.queue.push_back(InputFrame::pointer(pressAt, false, true, false));
  k.engine.tick();
  k.engine.tick();
  EXPECT_NE(wood.pushedFireWood(), nullptr) << "a press where the hand starts picks no stick";
}

TEST(FireStepCues, TheSackCueShowsHowFarItIsOpenUntilItIsOpen) {
  test::TempDir data;
  Kitchen k(data);
  Pouch& pouch = *k.levels->pouchManager;
  k.teach(LevelState::CoalState);
  EXPECT_EQ(k.cue(), "Keep rubbing: 0% open");
  pouch.OpenPouch(pouch.blendShapeMaxValue * 0.4f);
  k.engine.tick();
  EXPECT_EQ(k.cue(), "Keep rubbing: 40% open");
  const float track = k.cues->progress->getComponent<UiRect>()->size.x;
  EXPECT_NEAR(k.cues->progressFill->size.x, track * 0.4f, 0.5f);
  pouch.OpenPouch(pouch.blendShapeMaxValue);
  k.engine.tick();
  EXPECT_EQ(k.cue(), "") << "open: the step of the rub is done";
}

TEST(FireStepCues, ACueFollowsOnlyAHintShownAndEndsWithItsStep) {
  test::TempDir data;
  Kitchen k(data);
  k.levels->currentLevelState = LevelState::FireWoodState;
  k.placeStick(0);
  EXPECT_EQ(k.cue(), "") << "no hint was shown for this step";
  k.teach(LevelState::FireWoodState);
  EXPECT_EQ(k.cue(), "Drag up on the sticks: 2 more");
  k.levels->currentLevelState = LevelState::MatchBoxState;
  k.engine.tick();
  k.levels->currentLevelState = LevelState::FireWoodState;
  k.engine.tick();
  EXPECT_EQ(k.cue(), "") << "a later step forgets the hint of an earlier one";
}

TEST(FireStepCues, TheSackHintsHandRubsBackAndForthAndRestsWhenItHides) {
  test::TempDir data;
  Kitchen k(data);
  UiRect& hand = *k.cues->pouchHintHand;
  const float rest = hand.anchoredPosition.x;
  k.levels->currentLevelState = LevelState::CoalState;
  k.ui->TogglePouchTutorial(true);
  float left = rest, right = rest;
  for (int i = 0; i < 90; ++i) {
    k.engine.tick();
    left = std::min(left, hand.anchoredPosition.x);
    right = std::max(right, hand.anchoredPosition.x);
  }
  EXPECT_LT(left, rest - 50.0f);
  EXPECT_GT(right, rest + 50.0f);
  k.ui->TogglePouchTutorial(false);
  k.engine.tick();
  EXPECT_FLOAT_EQ(hand.anchoredPosition.x, rest);
}
