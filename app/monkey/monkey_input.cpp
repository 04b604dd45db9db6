/*
 * Produces one input frame per call from two players in turn: a coroutine of random gestures on a
 * scripted finger, and a bot that plays for a random number of frames. next() steps the active
 * one; a finished burst creates the bot, and the end of the bot's turn starts a new burst.
 * Gestures, pauses and turn lengths draw from one seeded generator, so adding or reordering a draw
 * changes the rest of a seed's run.
 */
#include "app/monkey/monkey_input.h"

#include <limits>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/ui/button.h"

namespace ember::app {
namespace {

/// The bot's turns: long enough to finish a station or a serve, so that levels end.
constexpr int kBotTurnMinFrames = 300;
// At 60 frames a second, a turn is 5 to 20 s.
constexpr int kBotTurnMaxFrames = 1200;
/// A bot turn that still holds the finger ends at the latest this many frames later.
constexpr int kReleaseGraceFrames = 600;

}  // namespace

MonkeyInput::MonkeyInput(uint64_t seed, int screenWidth, int screenHeight)
    : random_(seed),
      width_(screenWidth),
      height_(screenHeight),
      view_(glm::vec2(static_cast<float>(screenWidth), static_cast<float>(screenHeight))) {
  startBurst();
}

// Both callers come here with no burst under way, so no coroutine is still using the finger that
// emplace() destroys.
void MonkeyInput::startBurst() {
  finger_.emplace(width_, height_);
  monkey_ = burst();
}

int MonkeyInput::between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

glm::vec2 MonkeyInput::anyPoint() {
  return {std::uniform_real_distribution<float>(0.0f, static_cast<float>(width_))(random_),
          std::uniform_real_distribution<float>(0.0f, static_cast<float>(height_))(random_)};
}

InputFrame MonkeyInput::next(uint64_t frame) {
  if (bot_) {
    InputFrame input = bot_->next(frame);
    --botFramesLeft_;
    // The counter runs on below zero while the finger is held. A turn of 300 frames ends at frame
    // 300 with the finger up, or at frame 901 at the latest, when the counter reaches -601.
    if (botFramesLeft_ <= 0 && (!input.pointerHeld || botFramesLeft_ < -kReleaseGraceFrames)) {
      if (input.pointerHeld) {
        // The forced release goes out in this frame's input, so the game sees the press end before
        // the new finger takes over.
        input.pointerHeld = false;
        input.pointerUp = true;
      }
      bot_.reset();
      startBurst();
    }
    return input;
  }
  finger_->begin(frame);
  monkey_.step();
  InputFrame input = finger_->finish();
  if (monkey_.done()) {
    // The bot gets an unreachable number of levels, so that its turn is ended by botFramesLeft_
    // alone.
    bot_.emplace(std::numeric_limits<int>::max(), BotSkill::perfect, width_, height_);
    botFramesLeft_ = between(kBotTurnMinFrames, kBotTurnMaxFrames);
  }
  return input;
}

BotTask MonkeyInput::burst() {
  const int count = between(1, 8);
  for (int i = 0; i < count; ++i) {
    co_await gesture();
    // A pressControl() that found nothing to press is counted too.
    ++gestures_;
    co_await BotTask::frames(between(0, 30));
  }
  // next() hands over to the bot as soon as the burst is done, so the finger has to be up by then.
  co_await finger_->lift();
}

BotTask MonkeyInput::gesture() {
  switch (between(0, 4)) {
    case 0: co_await finger_->tap(anyPoint()); break;
    case 1: {  // a long press that wanders a little
      const glm::vec2 at = anyPoint();
      const glm::vec2 wander(static_cast<float>(between(-20, 20)), static_cast<float>(between(-20, 20)));
      co_await finger_->drag(at, finger_->clampToScreen(at + wander), between(30, 150));
      break;
    }
    case 2: co_await finger_->drag(anyPoint(), anyPoint(), between(5, 90)); break;
    case 3: {  // a quick swipe in one of the four directions
      const glm::vec2 from = anyPoint();
      const float length = static_cast<float>(between(150, 600));
      const glm::vec2 way[] = {{0.0f, length}, {0.0f, -length}, {length, 0.0f}, {-length, 0.0f}};
      co_await finger_->drag(from, finger_->clampToScreen(from + way[between(0, 3)]), between(3, 10));
      break;
    }
    default: co_await pressControl(); break;
  }
}

BotTask MonkeyInput::pressControl() {
  std::vector<glm::vec2> shown;
  if (Engine* engine = Engine::currentOrNull())
    for (Component* c : engine->world().components())
      if (auto* button = dynamic_cast<Button*>(c); button && button->isActiveAndEnabled())
        if (const auto at = view_.center(*button)) shown.push_back(*at);
  // Without this return the range below would be 0 to -1, which the distribution does not allow.
  if (shown.empty()) co_return;
  co_await finger_->tap(shown[static_cast<size_t>(between(0, static_cast<int>(shown.size()) - 1))]);
}

}  // namespace ember::app
