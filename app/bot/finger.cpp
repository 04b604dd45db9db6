#include "app/bot/finger.h"

#include <algorithm>

namespace ember::app {

void Finger::press(const glm::vec2& at) {
  position_ = clampToScreen(at);
  held_ = true;
  input_.press(frame_, position_);
}

void Finger::moveTo(const glm::vec2& at) {
  position_ = clampToScreen(at);
  input_.moveTo(frame_, position_);
}

void Finger::release() {
  held_ = false;
  input_.release(frame_);
}

glm::vec2 Finger::clampToScreen(const glm::vec2& p) const {
  return {std::clamp(p.x, 2.0f, size_.x - 2.0f), std::clamp(p.y, 2.0f, size_.y - 2.0f)};
}

BotTask Finger::tap(glm::vec2 at) {
  co_await lift();
  press(at);
  co_await BotTask::frames(kTapFrames);
  release();
  co_await BotTask::frames(1);
}

BotTask Finger::drag(glm::vec2 from, glm::vec2 to, int frames, bool releaseAtEnd) {
  co_await lift();
  press(from);
  co_await BotTask::frames(1);
  co_await slide(to, frames);
  if (!releaseAtEnd) co_return;
  co_await BotTask::frames(1);
  release();
  co_await BotTask::frames(1);
}

BotTask Finger::slide(glm::vec2 to, int frames) {
  const glm::vec2 from = position_;
  const int steps = std::max(frames, 1);
  for (int i = 1; i <= steps; ++i) {
    moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    co_await BotTask::frames(1);
  }
}

BotTask Finger::lift() {
  if (!held_) co_return;
  release();
  co_await BotTask::frames(1);
}

}  // namespace ember::app
