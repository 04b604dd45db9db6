#pragma once
// The bot's one finger: presses, moves and releases on the scripted input source, on the
// frame that is beginning. Gestures that take time are tasks that move the finger every
// frame, at human speeds.
#include <cstdint>

#include <glm/glm.hpp>

#include "app/bot/bot_task.h"
#include "engine/input/scripted_input.h"

namespace ember::app {

class Finger {
 public:
  Finger(int screenWidth, int screenHeight) : input_(screenWidth, screenHeight), size_(screenWidth, screenHeight) {}

  /// Frames of a tap: about 0.1 s at 60 frames per second.
  static constexpr int kTapFrames = 6;

  /// Starts frame `frame`: the finger's events from now on happen in it.
  void begin(uint64_t frame) { frame_ = frame; }
  /// The input of the frame begun last, with the finger's events of that frame.
  InputFrame finish() { return input_.next(frame_); }

  void press(const glm::vec2& at);
  void moveTo(const glm::vec2& at);
  void release();
  bool held() const { return held_; }
  glm::vec2 position() const { return position_; }
  glm::vec2 screenSize() const { return size_; }
  /// A point kept a few pixels inside the screen.
  glm::vec2 clampToScreen(const glm::vec2& p) const;

  /// Press, hold about 0.1 s, release.
  BotTask tap(glm::vec2 at);
  /// Press at `from`, move there in `frames` steps (one per frame) and, when `releaseAtEnd`,
  /// release one frame after arriving.
  BotTask drag(glm::vec2 from, glm::vec2 to, int frames, bool releaseAtEnd = true);
  /// Moves the held finger to `to` in `frames` steps.
  BotTask slide(glm::vec2 to, int frames);
  /// Releases if held, then waits a frame so that the next press is a new one.
  BotTask lift();

 private:
  ScriptedInput input_;
  glm::vec2 size_;
  uint64_t frame_ = 0;
  bool held_ = false;
  glm::vec2 position_{0.0f};
};

}  // namespace ember::app
