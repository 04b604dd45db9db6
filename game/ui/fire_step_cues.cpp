#include "game/ui/fire_step_cues.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "game/stations/fire_wood.h"
#include "game/stations/fire_wood_manager.h"
#include "game/stations/pouch.h"
#include "game/ui/in_game_ui_controller.h"

namespace ember::game {

namespace {

/// The rubbing hand's swing either side of where it rests, in canvas units, and its period.
constexpr float kRubSwing = 150.0f, kRubPeriod = 1.2f;

}  // namespace

std::string FireStepCues::sticksWanted(size_t placed, size_t total) {
  const size_t left = total > placed ? total - placed : 0;
  return std::to_string(left) + (left == 1 ? " more stick" : " more sticks");
}

std::string FireStepCues::sticksAfterThisOne(size_t placed, size_t total) {
  const size_t after = total > placed + 1 ? total - placed - 1 : 0;
  return after == 0 ? "Keep pushing: the last one" : "Keep pushing: " + std::to_string(after) + " more after this one";
}

void FireStepCues::update() {
  const InGameUIController* ui = inGameUIController.get();
  if (!levelManager || !ui) return;
  const LevelState state = levelManager->levelState();
  const bool sackTaught = ui->IsPouchTutorialEnabled(), sticksTaught = ui->IsMoveWoodsTutorialEnabled();
  if (sackTaught || sticksTaught) taughtStep_ = state;
  if (state != taughtStep_) taughtStep_ = LevelState::None;
  rubTheHand();

  std::string words;
  float share = -1.0f;
  if (taughtStep_ == LevelState::CoalState && !sackTaught)
    if (const Pouch* pouch = pouchManager.get(); pouch && pouch->OpenShare() < 1.0f) {
      share = pouch->OpenShare();
      words = "Keep rubbing: " + std::to_string(static_cast<int>(share * 100.0f)) + "% open";
    }
  if (taughtStep_ == LevelState::FireWoodState && !sticksTaught)
    if (const FireWoodManager* wood = fireWoodManager.get(); wood && !wood->IsAllWoodsPlaced()) {
      const auto placed = static_cast<size_t>(std::count_if(
          wood->fireWoods.begin(), wood->fireWoods.end(), [](const Ref<FireWood>& w) { return w && w->isPlaced; }));
      const size_t total = wood->fireWoods.size();
      // The stick just placed is still held until the next frame: it is no longer pushed.
      const FireWood* pushed = wood->pushedFireWood();
      if (pushed && !pushed->isPlaced) {
        words = sticksAfterThisOne(placed, total);
        share = pushed->pushedShare();
      } else if (placed < total) {
        words = sticksWanted(placed, total);
      }
    }

  if (GameObject* strip = cue.get(); strip && strip->activeSelf() != !words.empty()) strip->setActive(!words.empty());
  if (words.empty()) return;
  if (Text* text = cueText.get()) text->text = words;
  if (GameObject* bar = progress.get(); bar && bar->activeSelf() != (share >= 0.0f)) bar->setActive(share >= 0.0f);
  if (UiRect* fill = progressFill.get(); fill && share >= 0.0f) {
    const auto* track = progress ? progress->getComponent<UiRect>() : nullptr;
    if (track) fill->size.x = track->size.x * share;
  }
}

// Back and forth along the rub, from where the hand was laid out.
void FireStepCues::rubTheHand() {
  UiRect* hand = pouchHintHand.get();
  const InGameUIController* ui = inGameUIController.get();
  if (!hand || !ui) return;
  if (!handRestKnown_) {
    handRestX_ = hand->anchoredPosition.x;
    handRestKnown_ = true;
  }
  if (!ui->IsPouchTutorialEnabled()) {
    rubFor_ = 0.0f;
    hand->anchoredPosition.x = handRestX_;
    return;
  }
  rubFor_ += Time::deltaTime();
  hand->anchoredPosition.x = handRestX_ + kRubSwing * std::sin(6.2831853f * rubFor_ / kRubPeriod);
}

}  // namespace ember::game
