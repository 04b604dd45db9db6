#pragma once
// The monkey's finger: bursts of random presses, long holds, drags, swipes and presses of
// whatever controls are shown, over every screen, between turns of the autoplay bot so that
// levels still end. A turn changes hands only while the finger is up, as with one real finger.
#include <cstdint>
#include <optional>
#include <random>

#include "app/bot/autoplay_bot.h"
#include "app/bot/bot_task.h"
#include "app/bot/finger.h"
#include "app/bot/scene_view.h"
#include "engine/input/input.h"

namespace ember::app {

class MonkeyInput final : public InputSource {
 public:
  MonkeyInput(uint64_t seed, int screenWidth, int screenHeight);

  InputFrame next(uint64_t frame) override;

  /// Gestures the monkey made so far.
  uint64_t gestures() const { return gestures_; }

 private:
  /// A fresh finger and a burst of gestures for it.
  void startBurst();
  BotTask burst();
  BotTask gesture();
  BotTask pressControl();
  glm::vec2 anyPoint();
  int between(int low, int high);  ///< uniform in [low, high]

  std::mt19937_64 random_;
  int width_;
  int height_;
  /// New for each burst: a scripted finger keeps every event it was given, and a soak is long.
  std::optional<Finger> finger_;
  SceneView view_;
  std::optional<AutoplayBot> bot_;  ///< a fresh bot each turn: it looks at the scene anew
  int botFramesLeft_ = 0;
  BotTask monkey_;
  uint64_t gestures_ = 0;
};

}  // namespace ember::app
