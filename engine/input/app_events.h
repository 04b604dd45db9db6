#pragma once
// What happened to the application this frame, apart from input: the window lost the focus,
// or the system is about to send the app to the background. An input source reports them
// while the frame's input is sampled (SdlInput does, for SDL_WINDOWEVENT_FOCUS_LOST and
// SDL_APP_WILLENTERBACKGROUND); the engine clears them once the frame is over, so each is
// seen for exactly one frame. The engine only reports: what to do about it (pause, save) is
// up to the game.
namespace ember {

class AppEvents {
 public:
  static bool focusLost() { return state().focusLost; }
  static bool enteredBackground() { return state().enteredBackground; }
  /// Either of the above: a good moment for the game to pause itself.
  static bool pauseRequested() { return focusLost() || enteredBackground(); }

  /// For input sources (and tests): the event counts for the frame being sampled, or for the
  /// next frame when reported between frames.
  static void reportFocusLost() { state().focusLost = true; }
  static void reportEnteredBackground() { state().enteredBackground = true; }
  /// Called by the engine at the end of every frame, paused or not.
  static void clear() { state() = {}; }

  struct State {
    bool focusLost = false;
    bool enteredBackground = false;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace ember
