#include <string>

#include "engine/data/registry.h"
#include "game/core/face_ref_codec.h"
#include "game/core/food_book.h"
#include "game/customers/customer.h"
#include "game/customers/customer_manager.h"
#include "game/kitchen/fridge.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_wood.h"
#include "game/stations/fire_wood_manager.h"
#include "game/stations/pouch.h"
#include "game/ui/doneness_focus.h"
#include "game/ui/end_game_controller.h"
#include "game/ui/fire_step_cues.h"
#include "game/ui/gesture_hints.h"
#include "game/ui/in_game_ui_controller.h"
#include "game/ui/next_level_button.h"
#include "game/ui/order_checklist.h"
#include "game/ui/pause_menu.h"
#include "game/ui/serve_reward.h"
#include "game/ui/splash_scene_manager.h"
#include "game/ui/ui_button_controller.h"

namespace ember::game {

void registerUiTypes(Registry& registry) {
  registry.component<DonenessFocus>("DonenessFocus")
      .field("grillManager", &DonenessFocus::grillManager)
      .field("readout", &DonenessFocus::readout)
      .field("panel", &DonenessFocus::panel);
  registry.component<UIButtonController>("UIButtonController")
      .field("costText", &UIButtonController::costText)
      .field("noteText", &UIButtonController::noteText);
  registry.component<InGameUIController>("InGameUIController")
      .field("pickCompleteButton", &InGameUIController::pickCompleteButton)
      .field("refillButton", &InGameUIController::refillButton)
      .field("unlockBoxButton", &InGameUIController::unlockBoxButton)
      .field("moneyAmount", &InGameUIController::moneyAmount)
      .field("recepieParent", &InGameUIController::recepieParent)
      .field("recepieImage", &InGameUIController::recepieImage)
      .field("openPouchTutorial", &InGameUIController::openPouchTutorial)
      .field("moveWoodsTutorial", &InGameUIController::moveWoodsTutorial)
      .field("fireMatchTutorial", &InGameUIController::fireMatchTutorial)
      .field("handSwipeTutorial", &InGameUIController::handSwipeTutorial);
  registry.component<GestureHints>("GestureHints")
      .field("levelManager", &GestureHints::levelManager)
      .field("grillManager", &GestureHints::grillManager)
      .field("grillWoodManager", &GestureHints::grillWoodManager)
      .field("customerManager", &GestureHints::customerManager)
      .field("fridgeManager", &GestureHints::fridgeManager)
      .field("inGameUIController", &GestureHints::inGameUIController)
      .field("dragToGrillHint", &GestureHints::dragToGrillHint)
      .field("turnOverHint", &GestureHints::turnOverHint)
      .field("dragToPlateHint", &GestureHints::dragToPlateHint)
      .field("tapBoxHint", &GestureHints::tapBoxHint)
      .field("dragProductHint", &GestureHints::dragProductHint)
      .field("letBoxGoHint", &GestureHints::letBoxGoHint)
      .field("unlockHint", &GestureHints::unlockHint)
      .field("pickCompleteHint", &GestureHints::pickCompleteHint);
  registry.component<FireStepCues>("FireStepCues")
      .field("levelManager", &FireStepCues::levelManager)
      .field("pouchManager", &FireStepCues::pouchManager)
      .field("fireWoodManager", &FireStepCues::fireWoodManager)
      .field("inGameUIController", &FireStepCues::inGameUIController)
      .field("cue", &FireStepCues::cue)
      .field("cueText", &FireStepCues::cueText)
      .field("progress", &FireStepCues::progress)
      .field("progressFill", &FireStepCues::progressFill)
      .field("pouchHintHand", &FireStepCues::pouchHintHand)
      .field("woodHintHand", &FireStepCues::woodHintHand);
  registry.component<OrderChecklist>("OrderChecklist")
      .field("levelManager", &OrderChecklist::levelManager)
      .field("grillWoodManager", &OrderChecklist::grillWoodManager)
      .field("foodBook", &OrderChecklist::foodBook)
      .field("rows", &OrderChecklist::rows);
  registry.component<ServeReward>("ServeReward")
      .field("coins", &ServeReward::coins)
      .field("moneyTarget", &ServeReward::moneyTarget)
      .field("coinsPerStar", &ServeReward::coinsPerStar)
      .field("sparkleStars", &ServeReward::sparkleStars)
      .field("coinDelay", &ServeReward::coinDelay)
      .field("coinInterval", &ServeReward::coinInterval)
      .field("coinFlightTime", &ServeReward::coinFlightTime)
      .field("coinBow", &ServeReward::coinBow)
      .field("coinSpread", &ServeReward::coinSpread)
      .field("coinSpins", &ServeReward::coinSpins)
      .field("landingSwell", &ServeReward::landingSwell)
      .field("swellTime", &ServeReward::swellTime)
      .check([](const ServeReward& reward, Checker& checker) {
        if (!(reward.coinFlightTime > 0.0f)) checker.fail("coinFlightTime", "must be above 0 seconds");
        if (!(reward.swellTime > 0.0f)) checker.fail("swellTime", "must be above 0 seconds");
        if (!(reward.coinDelay >= 0.0f)) checker.fail("coinDelay", "must be 0 seconds or more");
        if (!(reward.coinInterval >= 0.0f)) checker.fail("coinInterval", "must be 0 seconds or more");
      });
  registry.component<EndGameController>("EndGameController")
      .field("content", &EndGameController::content)
      .field("stars", &EndGameController::stars)
      .field("earnedAmount", &EndGameController::earnedAmount)
      .field("moneyParticle", &EndGameController::moneyParticle)
      .field("moneyTargetField", &EndGameController::moneyTargetField)
      .field("title", &EndGameController::title)
      .field("reason", &EndGameController::reason)
      .check([](const EndGameController& screen, Checker& checker) {
        if (screen.stars.size() < 3)
          checker.fail("stars", "lists " + std::to_string(screen.stars.size()) +
                                    " star images; a result can earn three stars, so list at least three");
      });
  registry.component<SplashScene_Manager>("SplashScene_Manager")
      .field("attributionSdkObject", &SplashScene_Manager::attributionSdkObject)
      .field("analyticsSdkObject", &SplashScene_Manager::analyticsSdkObject);
  registry.component<NextLevelButton>("NextLevelButton").method("goNextLevel", &NextLevelButton::goNextLevel);
  registry.component<PauseMenu>("PauseMenu")
      .field("pausePanel", &PauseMenu::pausePanel)
      .field("pauseButton", &PauseMenu::pauseButton)
      .field("resumeButton", &PauseMenu::resumeButton)
      .field("soundButton", &PauseMenu::soundButton)
      .field("soundLabel", &PauseMenu::soundLabel)
      .field("musicButton", &PauseMenu::musicButton)
      .field("musicLabel", &PauseMenu::musicLabel)
      .check([](const PauseMenu& menu, Checker& checker) {
        if (!menu.pausePanel) checker.fail("pausePanel", "must name the panel shown while paused");
        if (!menu.pauseButton) checker.fail("pauseButton", "must name the control that opens the panel");
        if (!menu.resumeButton) checker.fail("resumeButton", "must name the panel's resume control");
        if (!menu.soundButton) checker.fail("soundButton", "must name the panel's sound control");
        if (!menu.soundLabel) checker.fail("soundLabel", "must name the sound control's label");
        if (!menu.musicButton) checker.fail("musicButton", "must name the panel's music control");
        if (!menu.musicLabel) checker.fail("musicLabel", "must name the music control's label");
      });
}

}  // namespace ember::game
