#include "game/ui/ui_button_controller.h"

#include <climits>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"

namespace ember::game {

namespace {
/// Seconds the note stays after a press that could not be paid.
constexpr double kNoteTime = 2.5;

/// The colour of a control that cannot be paid: greyed and a little see-through.
glm::vec4 dimmed(const glm::vec4& c) {
  const float grey = 0.3f * c.x + 0.59f * c.y + 0.11f * c.z;
  return {glm::mix(glm::vec3(c), glm::vec3(grey * 0.7f), 0.8f), c.w * 0.8f};
}

int32_t money() {
  const GameManager* manager = GameManager::instance.get();
  return manager ? manager->playerData.moneyAmount : INT32_MAX;
}
}  // namespace

void UIButtonController::awake() {
  if (const Image* image = getComponent<Image>()) color_ = image->color;
  if (Text* note = noteText.get()) note->gameObject().setActive(false);
  if (Button* button = getComponent<Button>()) {
    const Ref<UIButtonController> self(this);
    button->onClick.push_back([self] {
      if (UIButtonController* control = self.get()) control->pressed();
    });
  }
}

void UIButtonController::update() {
  if (Image* image = getComponent<Image>()) image->color = affordable() ? color_ : dimmed(color_);
}

void UIButtonController::SetCost(int32_t cost) {
  cost_ = cost;
  if (Text* label = costText.get()) label->text = std::to_string(cost);
}

bool UIButtonController::affordable() const { return money() >= cost_; }

void UIButtonController::pressed() {
  Text* note = noteText.get();
  if (!note || affordable()) return;
  note->text = "You need " + std::to_string(int64_t{cost_} - money()) + " more coins";
  note->gameObject().setActive(true);
  stopRoutine(noteRoutine_);
  noteRoutine_ = startRoutine(hideNoteLater());
}

Routine UIButtonController::hideNoteLater() {
  co_await seconds(kNoteTime);
  if (Text* note = noteText.get()) note->gameObject().setActive(false);
}

}  // namespace ember::game
