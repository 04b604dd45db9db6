#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "game/ui/end_game_controller.h"
#include "game/ui/in_game_ui_controller.h"

using namespace ember;
using namespace ember::game;

namespace {

/// An overlay wired as a game scene wires it, every element hidden, plus an end-of-level
/// screen with its own continue control shown.
class Overlay {
 public:
  Overlay() {
    World& w = engine.world();
    w.beginBuild();
    GameObject& root = w.createObject("Overlay");
    ui = &root.addComponent<InGameUIController>();
    auto hidden = [&](const char* name) -> GameObject& {
      GameObject& o = w.createObject(name, &root.transform());
      o.setActive(false);
      return o;
    };
    auto costControl = [&](const char* name) {
      GameObject& o = hidden(name);
      auto& control = o.addComponent<UIButtonController>();
      control.costText = &w.createObject("Cost", &o.transform()).addComponent<Text>();
      return &control;
    };
    pickComplete = &hidden("PickComplete").addComponent<Button>();
    ui->pickCompleteButton = pickComplete;
    ui->refillButton = refill = costControl("Refill");
    ui->unlockBoxButton = unlock = costControl("Unlock");
    ui->moneyAmount = money = &w.createObject("Money", &root.transform()).addComponent<Text>();
    GameObject& panel = hidden("Recepie");
    ui->recepieParent = &panel;
    ui->recepieImage = picture = &w.createObject("Picture", &panel.transform()).addComponent<Image>();
    ui->openPouchTutorial = &hidden("PouchHint");
    ui->moveWoodsTutorial = &hidden("WoodHint");
    ui->fireMatchTutorial = &hidden("MatchHint");
    ui->handSwipeTutorial = &hidden("HandHint");

    auto& endScreen = root.addComponent<EndGameController>();
    GameObject& content = w.createObject("EndContent", &root.transform());
    endScreen.content = &content;
    w.createObject("Continue", &content.transform()).addComponent<Button>();
    w.endBuild();
  }

  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  InGameUIController* ui = nullptr;
  Button* pickComplete = nullptr;
  UIButtonController* refill = nullptr;
  UIButtonController* unlock = nullptr;
  Text* money = nullptr;
  Image* picture = nullptr;
};

TEST(InGameUI, MoneyLabelShowsTheAmountInDecimalWithItsSign) {
  Overlay o;
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {-30, "-30"}, {0, "0"}, {1250, "1250"}, {INT32_MIN, "-2147483648"}, {INT32_MAX, "2147483647"}};
  for (const auto& [amount, shown] : cases) {
    o.ui->SetMoneyAmount(amount);
    EXPECT_EQ(o.money->text, shown);
  }
}

TEST(InGameUI, RefillAndUnlockControlsKeepTheirOwnCostLabels) {
  Overlay o;
  o.ui->EnableRefillButton(15);
  EXPECT_TRUE(o.ui->IsRefillButtonActive());
  EXPECT_FALSE(o.ui->IsUnlockButtonActive());
  EXPECT_EQ(o.refill->costText->text, "15");

  o.ui->EnableUnlockBoxButton(40);
  EXPECT_TRUE(o.ui->IsUnlockButtonActive());
  EXPECT_EQ(o.unlock->costText->text, "40");
  EXPECT_EQ(o.refill->costText->text, "15");

  o.ui->DisableRefillButton();
  EXPECT_FALSE(o.ui->IsRefillButtonActive());
  EXPECT_TRUE(o.ui->IsUnlockButtonActive());
  o.ui->DisableUnlockBoxButton();
  EXPECT_FALSE(o.ui->IsUnlockButtonActive());
  EXPECT_EQ(o.unlock->costText->text, "40");  // hiding leaves the label as it was
}

TEST(InGameUI, NextButtonQueryAnswersForThePickCompleteControlOnly) {
  Overlay o;
  // The end-of-level continue control is shown, the pick-complete control is not.
  ASSERT_TRUE(o.engine.world().find("/Overlay/EndContent/Continue")->activeInHierarchy());
  EXPECT_FALSE(o.ui->IsNextButtonActive());

  o.ui->EnablePickCompleteButton();
  EXPECT_TRUE(o.ui->IsNextButtonActive());
  o.engine.world().find("/Overlay/EndContent")->setActive(false);
  EXPECT_TRUE(o.ui->IsNextButtonActive());
  o.ui->DisablePickCompleteButton();
  EXPECT_FALSE(o.ui->IsNextButtonActive());

  // "Interactable" here is the control's active flag; the button's own flag is untouched.
  o.ui->SetPickCompleteButtonInteractable(true);
  EXPECT_TRUE(o.pickComplete->gameObject().activeSelf());
  o.ui->SetPickCompleteButtonInteractable(false);
  EXPECT_FALSE(o.ui->IsNextButtonActive());
  EXPECT_TRUE(o.pickComplete->interactable);
}

TEST(InGameUI, ElementsFollowTheirOwnActiveFlagNotTheirParents) {
  Overlay o;
  o.ui->EnableRefillButton(5);
  o.engine.world().find("/Overlay")->setActive(false);
  EXPECT_TRUE(o.ui->IsRefillButtonActive());
}

TEST(InGameUI, RecipePanelShowsThePictureOfTheOrder) {
  Overlay o;
  auto order = std::make_shared<SO_Recepie>();
  order->recepieImage = "textures/order_steak.png";
  o.ui->SetRecepie(order);
  EXPECT_EQ(o.picture->sprite, "textures/order_steak.png");
  EXPECT_FALSE(o.ui->recepieParent->activeSelf());  // filling the panel does not show it
  o.ui->EnableRecepie();
  EXPECT_TRUE(o.ui->recepieParent->activeSelf());
  o.ui->DisableRecepie();
  EXPECT_FALSE(o.ui->recepieParent->activeSelf());
  o.ui->SetRecepie(nullptr);
  EXPECT_EQ(o.picture->sprite, "textures/order_steak.png");
}

TEST(InGameUI, EachHintToggleMovesOnlyItsOwnHint) {
  struct Hint {
    const char* name;
    void (InGameUIController::*toggle)(bool);
    bool (InGameUIController::*enabled)() const;
  };
  const std::vector<Hint> hints = {
      {"pouch", &InGameUIController::TogglePouchTutorial, &InGameUIController::IsPouchTutorialEnabled},
      {"woods", &InGameUIController::ToggleMoveWoodTutorial, &InGameUIController::IsMoveWoodsTutorialEnabled},
      {"match", &InGameUIController::ToggleFireMatchTutorial, &InGameUIController::IsFireMatchTutorialEnabled},
      {"hand", &InGameUIController::ToggleHandSwipeTutorial, &InGameUIController::IsHandSwipeTutorialEnabled},
  };
  for (size_t shownHint = 0; shownHint < hints.size(); ++shownHint) {
    SCOPED_TRACE(hints[shownHint].name);
    Overlay o;
    (o.ui->*hints[shownHint].toggle)(true);
    for (size_t i = 0; i < hints.size(); ++i) EXPECT_EQ((o.ui->*hints[i].enabled)(), i == shownHint);
    (o.ui->*hints[shownHint].toggle)(false);
    for (const Hint& h : hints) EXPECT_FALSE((o.ui->*h.enabled)());
  }
}

TEST(InGameUI, WithNoElementSetNothingHappensAndEveryQueryIsFalse) {
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  ScopedCapture errors(LogChannel::Error);
  auto& ui = engine.world().createObject("Overlay").addComponent<InGameUIController>();
  ui.SetMoneyAmount(10);
  ui.SetRecepie(std::make_shared<SO_Recepie>());
  ui.EnableRecepie();
  ui.EnablePickCompleteButton();
  ui.SetPickCompleteButtonInteractable(true);
  ui.EnableRefillButton(3);
  ui.EnableUnlockBoxButton(4);
  ui.TogglePouchTutorial(true);
  ui.ToggleMoveWoodTutorial(true);
  ui.ToggleFireMatchTutorial(true);
  ui.ToggleHandSwipeTutorial(true);
  EXPECT_FALSE(ui.IsNextButtonActive());
  EXPECT_FALSE(ui.IsRefillButtonActive());
  EXPECT_FALSE(ui.IsUnlockButtonActive());
  EXPECT_FALSE(ui.IsPouchTutorialEnabled());
  EXPECT_FALSE(ui.IsMoveWoodsTutorialEnabled());
  EXPECT_FALSE(ui.IsFireMatchTutorialEnabled());
  EXPECT_FALSE(ui.IsHandSwipeTutorialEnabled());
  ui.DisablePickCompleteButton();
  ui.DisableRecepie();
  ui.DisableRefillButton();
  ui.DisableUnlockBoxButton();
  EXPECT_TRUE(errors.lines().empty());
}

}  // namespace
