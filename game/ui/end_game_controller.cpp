#include "game/ui/end_game_controller.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "game/core/game_manager.h"

namespace ember::game {

namespace {
/// Each star rings a step higher than the one before: root, major third, fifth.
constexpr float kStarPitches[] = {1.0f, 1.26f, 1.5f};
constexpr double kCoinInterval = 0.07;
}  // namespace

void EndGameController::EnableEndGameContent(int32_t starCount, int32_t earnedMoney) {
  const std::vector<Ref<GameObject>> all = stars;
  for (const auto& star : all)
    if (GameObject* s = star.get()) s->setActive(false);
  startRoutine(animateContent(starCount, earnedMoney));
}

std::string EndGameController::titleFor(int32_t starCount) {
  if (starCount >= 3) return "Perfect!";
  if (starCount == 2) return "Nearly there";
  return "Not this time";
}

std::string EndGameController::reasonFor(EndGameFeedback verdict, std::optional<CookStatus> served, CookStatus wanted) {
  const std::string ordered = std::string("ordered ") + donenessWord(wanted);
  switch (verdict) {
    case EndGameFeedback::none: return std::string(donenessWord(wanted)) + ", just as ordered";
    case EndGameFeedback::noMainFood: return "No main food on the plate";
    case EndGameFeedback::notCookedMainFood:
    case EndGameFeedback::wrongCookedMainFood:
      return std::string(donenessWord(served.value_or(CookStatus::notCooked))) + " \u2014 " + ordered;
    case EndGameFeedback::missingSideFood: return "Right doneness, but something is missing";
    case EndGameFeedback::wrongCookedFood: return "Right doneness, but not the sides ordered";
  }
  return "";
}

void EndGameController::SetResult(int32_t starCount, EndGameFeedback verdict, std::optional<CookStatus> served,
                                  CookStatus wanted) {
  if (Text* label = title.get()) label->text = titleFor(starCount);
  if (Text* label = reason.get()) label->text = reasonFor(verdict, served, wanted);
}

void EndGameController::DisableEndGameContent() {
  if (GameObject* c = content.get()) c->setActive(false);
}

Routine EndGameController::animateContent(int32_t starCount, int32_t earnedMoney) {
  if (GameObject* c = content.get()) c->setActive(true);
  co_await seconds(0.3);
  for (int32_t i = 0; i < starCount && static_cast<size_t>(i) < stars.size(); ++i) {
    if (GameObject* s = stars[static_cast<size_t>(i)].get()) s->setActive(true);
    Audio::play("star", 0.8f, kStarPitches[std::min<size_t>(static_cast<size_t>(i), std::size(kStarPitches) - 1)]);
    co_await seconds(0.2);
  }
  co_await seconds(0.1);

  // Steps of 2 to 6 per frame; the last step is cut to land exactly on the amount, and a
  // negative amount is reached in one step. 64-bit sums keep amounts near the limit defined.
  int32_t shownValue = 0;
  double lastCoinAt = -1.0;
  while (shownValue != earnedMoney) {
    const int64_t sum = int64_t{shownValue} + Random::range(2, 7);
    if (sum < 0)
      shownValue = 0;
    else if (sum > earnedMoney)
      shownValue = earnedMoney;
    else
      shownValue = static_cast<int32_t>(sum);
    if (Text* label = earnedAmount.get()) label->text = std::to_string(shownValue);
    // A coin a frame would rattle: one every few frames, and always the last.
    if (shownValue == earnedMoney || lastCoinAt < 0.0 || Time::timeExact() - lastCoinAt >= kCoinInterval) {
      Audio::play("coin", 0.5f);
      lastCoinAt = Time::timeExact();
    }
    co_await nextFrame();
  }
  co_await seconds(0.2);

  if (ParticleSystem* burst = moneyParticle.get()) {
    burst->clear();
    burst->play();
  }
  // Tools (the level-state screenshots among them) see the screen complete from here.
  Log::trace("endScreen", {{"stars", starCount}, {"money", earnedMoney}});
  co_await seconds(0.1);

  GameManager* manager = GameManager::instance.get();
  if (!manager) {
    Log::error("EndGameController: no GameManager in the scene, so the earned money " + std::to_string(earnedMoney) +
               " is not added; put one GameManager in every game scene");
    co_return;
  }
  manager->AddMoney(earnedMoney);
}

}  // namespace ember::game
