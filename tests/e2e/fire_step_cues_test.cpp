// The fire's cues in the shipped scene: once a fire hint has gone, the sack's opening and the
// sticks still wanted (and while one is pushed, how far it has come) stay on the screen until
// the step is done; while the sack's hint is
// shown its hand rubs left and right; a player who was shown no hint is shown no cue.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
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
  } cases[] = {{1, 3, "2 more sticks"}, {2, 3, "1 more stick"}, {0, 3, "3 more sticks"}, {3, 3, "0 more sticks"}};
  for (const Case& c : cases) EXPECT_EQ(FireStepCues::sticksWanted(c.placed, c.total), c.words) << c.placed;
}

// While a stick is pushed it is not counted among those after it: pushing the last one says so.
TEST(FireStepCues, WhileAStickIsPushedTheWordsCountTheSticksAfterIt) {
  struct Case {
    size_t placed, total;
    const char* words;
  } cases[] = {{0, 3, "Keep pushing: 2 more after this one"},
               {1, 3, "Keep pushing: 1 more after this one"},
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
  EXPECT_EQ(k.cue(), "3 more sticks") << "the hint has gone at a press that pushed no stick home";
  k.placeStick(0);
  EXPECT_EQ(k.cue(), "2 more sticks");
  k.placeStick(1);
  EXPECT_EQ(k.cue(), "1 more stick");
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
  EXPECT_EQ(k.cue(), "Keep pushing: 2 more after this one");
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
  EXPECT_EQ(k.cue(), "3 more sticks") << "let go early, the stick is back in the pile";
  EXPECT_FALSE(k.cues->progress->activeSelf());

  k.placeStick(0);
  k.placeStick(1);
  EXPECT_EQ(k.cue(), "1 more stick");
  frame(pickAt, true, true, false);
  frame(pickAt, false, true, false);
  EXPECT_EQ(k.cue(), "Keep pushing: the last one") << "the stick under the finger is the one left";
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
  EXPECT_EQ(k.cue(), "2 more sticks");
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
