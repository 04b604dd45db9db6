#pragma once
// Game time as the frame loop advances it. Read anywhere; only the loop writes it.
#include <cstdint>

namespace ember {

class Time {
 public:
  /// Seconds of game time since the engine started (the sum of every frame's delta).
  static float time() { return static_cast<float>(state().time); }
  static double timeExact() { return state().time; }
  /// Seconds of game time this frame adds.
  static float deltaTime() { return state().deltaTime; }
  /// Frames begun since the engine started; the first frame is 1.
  static uint64_t frameCount() { return state().frame; }
  /// Frames per second the loop aims at; -1 means as fast as possible.
  static int targetFrameRate() { return state().targetFrameRate; }
  static void setTargetFrameRate(int fps) { state().targetFrameRate = fps; }
  /// While paused the loop keeps drawing but game time, routines and updates stand still.
  static bool paused() { return state().paused; }

  struct State {
    double time = 0.0;
    float deltaTime = 0.0f;
    uint64_t frame = 0;
    int targetFrameRate = -1;
    bool paused = false;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace ember
