#include "game/ui/end_game_controller.h"

#include "engine/scene/game_object.h"

namespace ember::game {

void EndGameController::EnableEndGameContent(int32_t starCount, int32_t earnedMoney) {
  const std::vector<Ref<GameObject>> all = stars;
  for (const auto& star : all)
    if (GameObject* s = star.get()) s->setActive(false);
  startRoutine(animateContent(starCount, earnedMoney));
}

void EndGameController::DisableEndGameContent() {
  if (GameObject* c = content.get()) c->setActive(false);
}

Routine EndGameController::animateContent(int32_t starCount, int32_t) {
  if (GameObject* c = content.get()) c->setActive(true);
  co_await seconds(0.3);
  for (int32_t i = 0; i < starCount && static_cast<size_t>(i) < stars.size(); ++i) {
    if (GameObject* s = stars[static_cast<size_t>(i)].get()) s->setActive(true);
    co_await seconds(0.2);
  }
}

}  // namespace ember::game
