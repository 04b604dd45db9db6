#pragma once
// One input state per frame, whatever produced it (SDL events, a script, a replay).
// Positions are in pixels with the origin at the bottom-left corner and y up. On a touch
// screen the first touch drives the primary button.
// Sources: SdlInput (a window's events), ScriptedInput (tests, the bot), ReplayInput (a
// recording), RecordingInput (records another source). InputJson turns one frame into a
// JSON line and back; RunRecording reads a recording file (header and frames).
// AppEvents (app_events.h) tells the frame that the window lost the focus or the app is going
// to the background.
// It does not map presses to actions or hold them back over UI (engine/ui answers
// pointerOverUI()).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace ember {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  ///< movement since the previous frame, signed
  TouchPhase phase = TouchPhase::Began;
};

enum class Key : uint8_t { Up, Down, Left, Right, Escape, Space, Count };

struct InputFrame {
  bool pointerDown = false;  ///< the primary button or first touch went down this frame
  bool pointerHeld = false;  ///< it is held this frame (also on the frame it went down)
  bool pointerUp = false;    ///< it went up this frame
  glm::vec2 pointerPosition{0.0f};
  std::vector<Touch> touches;
  uint32_t keysDown = 0;  ///< bit per Key: pressed this frame
  int screenWidth = 1080;
  int screenHeight = 1920;

  /// A frame of the primary button alone, at `position`.
  static InputFrame pointer(glm::vec2 position, bool down, bool held, bool up) {
    InputFrame f;
    f.pointerDown = down;
    f.pointerHeld = held;
    f.pointerUp = up;
    f.pointerPosition = position;
    return f;
  }

  bool keyDown(Key k) const { return (keysDown >> static_cast<unsigned>(k)) & 1u; }
  void pressKey(Key k) { keysDown |= 1u << static_cast<unsigned>(k); }
};

/// Supplies one InputFrame per frame.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// The input of the frame that is beginning; `frame` counts from 1.
  virtual InputFrame next(uint64_t frame) = 0;
};

/// The current frame's input, for game code.
class Input {
 public:
  static const InputFrame& frame() { return state(); }
  static bool pointerDown() { return state().pointerDown; }
  static bool pointerHeld() { return state().pointerHeld; }
  static bool pointerUp() { return state().pointerUp; }
  static glm::vec2 pointerPosition() { return state().pointerPosition; }
  /// The pointer as a 3-component screen point (z = 0), as ray casts take it.
  static glm::vec3 pointerPosition3() { return {state().pointerPosition, 0.0f}; }
  static const std::vector<Touch>& touches() { return state().touches; }
  static bool keyDown(Key k) { return state().keyDown(k); }
  static int screenWidth() { return state().screenWidth; }
  static int screenHeight() { return state().screenHeight; }

  /// Written by the frame loop (and by tests that drive components directly).
  static void set(const InputFrame& frame) { state() = frame; }
  static InputFrame& state() {
    static InputFrame f;
    return f;
  }
};

}  // namespace ember
