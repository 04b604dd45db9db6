#include "game/ui/fire_step_cues.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "game/stations/fire_wood.h"
#include "game/stations/fire_wood_manager.h"
#include "game/stations/pouch.h"
#include "game/ui/in_game_ui_controller.h"

namespace ember::game {

namespace {

/// The rubbing hand's swing either side of where it rests, in canvas units, and its period.
constexpr float kRubSwing = 150.0f, kRubPeriod = 1.2f;
/// The pushing hand's loop: it presses, pushes up a share of the screen's height, rests.
constexpr float kPushPress = 0.3f, kPushMove = 0.9f, kPushRest = 0.5f, kPushShare = 0.2f;

}  // namespace

std::string FireStepCues::sticksWanted(size_t placed, size_t total) {
  const size_t left = total > placed ? total - placed : 0;
  return left == 1 ? "Drag the last stick up" : "Drag up on the sticks: " + std::to_string(left) + " more";
}

std::string FireStepCues::sticksAfterThisOne(size_t placed, size_t total) {
  const size_t after = total > placed + 1 ? total - placed - 1 : 0;
  return after == 0 ? "Keep pushing: the last one" : "Keep pushing, then " + std::to_string(after) + " more";
}

void FireStepCues::update() {
  const InGameUIController* ui = inGameUIController.get();
  if (!levelManager || !ui) return;
  const LevelState state = levelManager->levelState();
  const bool sackTaught = ui->IsPouchTutorialEnabled(), sticksTaught = ui->IsMoveWoodsTutorialEnabled();
  if (sackTaught || sticksTaught) taughtStep_ = state;
  if (state != taughtStep_) taughtStep_ = LevelState::None;
  rubTheHand();
  pushTheHand();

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

// From the pile's pick area up, in a loop; placed every frame, so that it is where it belongs on
// the frame the hint appears.
void FireStepCues::pushTheHand() {
  UiRect* hand = woodHintHand.get();
  const InGameUIController* ui = inGameUIController.get();
  const FireWoodManager* wood = fireWoodManager.get();
  const auto* area = wood ? wood->getComponent<BoxCollider>() : nullptr;
  const Camera* camera = Camera::main();
  const Canvas* canvas = hand ? hand->canvas() : nullptr;
  if (!ui || !area || !camera || !canvas) return;
  const auto width = static_cast<float>(Input::screenWidth()), height = static_cast<float>(Input::screenHeight());
  const float scale = canvas->scaleFactor(width, height);
  const glm::vec3 pile = camera->worldToScreenPoint(wood->transform().transformPoint(area->center));
  if (scale <= 0.0f || pile.z <= 0.0f) return;
  pushFor_ = ui->IsMoveWoodsTutorialEnabled() ? pushFor_ + Time::deltaTime() : 0.0f;
  const float t = std::fmod(pushFor_, kPushPress + kPushMove + kPushRest);
  const float s = std::clamp((t - kPushPress) / kPushMove, 0.0f, 1.0f);
  const float up = s * s * (3.0f - 2.0f * s) * kPushShare * height;
  hand->anchoredPosition = glm::vec2(pile.x, pile.y + up) / scale;
}

}  // namespace ember::game
