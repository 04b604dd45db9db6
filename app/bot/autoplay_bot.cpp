#include "app/bot/autoplay_bot.h"

#include <algorithm>

#include "app/bot/control_tap.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "game/core/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/ui/end_game_controller.h"

namespace ember::app {

using game::LevelState;
using game::LevelStation;

AutoplayBot::AutoplayBot(int levels, BotSkill skill, int screenWidth, int screenHeight)
    : levels_(levels),
      skill_(skill),
      finger_(screenWidth, screenHeight),
      view_(glm::vec2(static_cast<float>(screenWidth), static_cast<float>(screenHeight))),
      fire_(finger_, view_),
      cook_(finger_, view_),
      pick_(finger_, view_, cook_),
      root_(play()) {}

InputFrame AutoplayBot::next(uint64_t frame) {
  finger_.begin(frame);
  if (!finished() && stall_.empty()) {
    // A stray tap (or a lost focus) may pause the game: the bot resumes it before it plays on.
    if (Time::paused() && resume_.done()) resume_ = resumeGame();
    if (!resume_.done())
      resume_.step();
    else
      root_.step();
    watchProgress();
  }
  return finger_.finish();
}

void AutoplayBot::watchProgress() {
  const game::LevelManager* lm = view_.levelManager();
  const double now = Time::timeExact();
  if (!lm || lm->currentLevelState != watchedState_) {
    watchedState_ = lm ? std::optional(lm->currentLevelState) : std::nullopt;
    watchedSince_ = now;
    pausedFrames_ = 0;
    return;
  }
  if (Time::paused()) ++pausedFrames_;
  if (now - watchedSince_ + static_cast<double>(pausedFrames_) * Engine::kFixedDeltaTime < kStallSeconds) return;
  const game::GameManager* gm = game::GameManager::instance.get();
  const int level = gm ? gm->playerData.currentLevelIndex + 1 : 0;
  stall_ = "autoplay stopped: level " + std::to_string(level) + " made no progress in " +
           std::to_string(static_cast<int>(kStallSeconds)) + " s of game time, stuck in " +
           std::string(game::valueName(lm->currentLevelState));
}

BotTask AutoplayBot::play() {
  for (;;) {
    if (game::LevelManager* lm = view_.levelManager()) {
      if (skill_ == BotSkill::random && lm->currentLevelState != strayState_) {
        strayState_ = lm->currentLevelState;
        co_await strayTouches();
      }
      co_await playLevelState();
    }
    co_await BotTask::frames(1);
  }
}

namespace {

/// A task of the player at one of the level's stations, neither the level-start view nor the
/// end screen.
bool stationTask(const game::LevelStatePurpose& purpose) {
  return purpose.waitsForPlayer && purpose.station != LevelStation::levelStart &&
         purpose.station != LevelStation::endScreen;
}

/// `state` lies on the stretch of a level's road from its first station task to its last.
bool amidStationTasks(LevelState state) {
  const auto& road = game::levelStatePurposes;
  const auto first = std::find_if(road.begin(), road.end(), stationTask);
  const auto last = std::find_if(road.rbegin(), road.rend(), stationTask);
  const auto at = std::find_if(road.begin(), road.end(), [state](const auto& p) { return p.state == state; });
  return first != road.end() && at >= first && at < last.base();
}

}  // namespace

BotTask AutoplayBot::strayTouches() {
  // Not on the level-start view nor on the end screen: a stray tap there would start or skip a
  // level behind the bot's count; nor on the moves that open a level before its first task.
  if (!amidStationTasks(strayState_)) co_return;
  for (int touches = Random::range(0, 4); touches > 0; --touches) co_await fidget();
}

BotTask AutoplayBot::playLevelState() {
  const game::LevelStatePurpose& purpose = game::purposeOf(view_.levelManager()->currentLevelState);
  // A state that does not wait for the player ends by itself.
  if (!purpose.waitsForPlayer) co_return;
  switch (purpose.station) {
    case LevelStation::levelStart: co_await startLevel(); break;
    case LevelStation::pouch: co_await fire_.rubPouch(); break;
    case LevelStation::fireWood: co_await fire_.pushSticks(); break;
    case LevelStation::matchBox: co_await fire_.strikeMatch(); break;
    case LevelStation::hand: co_await fire_.fan(); break;
    case LevelStation::fridge:
      planLevel();
      co_await pick_.pickProducts(plan_);
      break;
    case LevelStation::grill:
      planLevel();
      co_await cook_.cookAndServe(plan_);
      break;
    case LevelStation::endScreen: co_await finishLevel(); break;
    case LevelStation::camera:
    case LevelStation::customer: break;
  }
}

BotTask AutoplayBot::startLevel() {
  co_await BotTask::frames(30);  // a look at the level-start view first
  co_await tapControl(finger_, view_, "StartLevel");
}

BotTask AutoplayBot::finishLevel() {
  planned_ = false;
  // The end screen adds the level's money when its count-up is done: wait for that (the money
  // changes), or a few seconds when the level earned nothing.
  const game::GameManager* gm = game::GameManager::instance.get();
  const int32_t before = gm ? gm->playerData.moneyAmount : 0;
  for (int frame = 0; frame < 600; ++frame) {
    gm = game::GameManager::instance.get();
    if (frame > 240 && gm && gm->playerData.moneyAmount != before) break;
    co_await BotTask::frames(1);
  }
  co_await BotTask::frames(30);
  const int levelsBefore = levelsCompleted_;
  for (const char* method : {"NextLevel", "goNextLevel"}) {
    if (!view_.shownButton(method)) continue;
    co_await tapControl(finger_, view_, method);
    ++levelsCompleted_;
    break;
  }
  // Whatever the screen offered, wait for the next level to begin before looking again.
  for (int frame = 0; frame < 120; ++frame) {
    const game::LevelManager* lm = view_.levelManager();
    if (levelsCompleted_ > levelsBefore &&
        (!lm || game::purposeOf(lm->currentLevelState).station != LevelStation::endScreen))
      break;
    co_await BotTask::frames(1);
  }
}

void AutoplayBot::planLevel() {
  if (planned_) return;
  planned_ = true;
  const game::LevelManager* lm = view_.levelManager();
  if (!lm || !lm->currentLevel.levelRecepie) return;
  const game::SO_Recepie& order = *lm->currentLevel.levelRecepie;
  const Mistake mistake = skill_ == BotSkill::sloppy   ? drawMistake()
                          : skill_ == BotSkill::random ? static_cast<Mistake>(Random::range(0, 5))
                                                       : Mistake::none;
  const game::FoodType spare =
      mistake == Mistake::wrongSideFood ? pick_.spareSideKind(order.foodType) : game::FoodType::none;
  plan_ = makePlan(order, mistake, spare, view_.foodBook());
}

Mistake AutoplayBot::drawMistake() {
  if (mistakes_.empty()) {
    mistakes_ = {Mistake::none, Mistake::sideUncooked, Mistake::missingSideFood, Mistake::wrongDoneness,
                 Mistake::wrongSideFood};
    for (size_t i = mistakes_.size() - 1; i > 0; --i)
      std::swap(mistakes_[i], mistakes_[static_cast<size_t>(Random::range(0, static_cast<int>(i) + 1))]);
  }
  const Mistake m = mistakes_.back();
  mistakes_.pop_back();
  return m;
}

BotTask AutoplayBot::resumeGame() {
  co_await finger_.lift();
  for (int frame = 0; frame < 60; ++frame) {
    if (!Time::paused()) co_return;
    if (const Button* button = view_.shownResumeButton()) {
      if (const auto at = view_.center(*button)) co_await finger_.tap(*at);
      co_await BotTask::frames(10);
    } else {
      co_await BotTask::frames(1);
    }
  }
}

BotTask AutoplayBot::fidget() {
  const glm::vec2 size = finger_.screenSize();
  const glm::vec2 from{Random::range(0.0f, size.x), Random::range(0.0f, size.y)};
  if (Random::range(0, 2) == 0) {
    co_await finger_.tap(from);
  } else {
    const glm::vec2 to{Random::range(0.0f, size.x), Random::range(0.0f, size.y)};
    co_await finger_.drag(from, to, Random::range(18, 49));
  }
  co_await BotTask::frames(Random::range(6, 40));
}

}  // namespace ember::app
