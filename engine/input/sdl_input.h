#pragma once
// The InputSource of a window: drains SDL's event queue once per frame.
// - Mouse button 1 and mouse motion drive the primary button and the pointer position.
// - Fingers drive the touch list; the first finger down (while no other finger and no mouse
//   button is down) also drives the primary button, as on a phone. SDL's mouse events
//   synthesised from touches, and touch events synthesised from the mouse, are ignored so
//   that nothing is counted twice.
// - The arrow keys, Escape and Space (first press only, not key repeat).
// - Focus lost and entering the background are reported to AppEvents.
// - Screen size: the window's size in window coordinates (the unit of mouse positions);
//   without a window, the size given by setScreenSize() or by the last resize event.
// SDL's origin is the top-left corner with y down; frames have it bottom-left with y up:
// a mouse row y becomes height - 1 - y, a finger's normalized (x, y) becomes
// (x * width, (1 - y) * height). Finger ids are renumbered from 0 up, lowest free id first.
#include <functional>
#include <map>
#include <vector>

#include <SDL.h>

#include "engine/input/detail/input_frame_builder.h"

namespace ember {

class SdlInput final : public InputSource {
 public:
  /// `window` may be null (tests, headless); it must outlive this source.
  explicit SdlInput(SDL_Window* window, int screenWidth = 1080, int screenHeight = 1920);

  /// Called for every event drained, before it is translated (the window's UI and quit
  /// handling hook in here).
  std::function<void(const SDL_Event&)> onEvent;
  /// An SDL_QUIT event was seen.
  bool quitRequested() const { return quit_; }

  void setScreenSize(int width, int height);
  /// Folds one event into the frame being built.
  void translate(const SDL_Event& event);
  /// The frame built from the events translated since the last frame.
  InputFrame finishFrame();

  /// Polls every pending SDL event, translates them and finishes the frame.
  InputFrame next(uint64_t frame) override;

 private:
  glm::vec2 mousePoint(int x, int y) const;
  glm::vec2 fingerPoint(float x, float y) const;
  int fingerIdFor(SDL_FingerID sdlId, bool allocate);

  SDL_Window* window_;
  int width_;
  int height_;
  InputFrameBuilder builder_;
  bool mouseHeld_ = false;
  bool quit_ = false;
  std::map<SDL_FingerID, int> fingerIds_;
  std::vector<SDL_FingerID> releasedFingers_;
  int primaryFinger_ = -1;  ///< our id of the finger that drives the primary button
};

}  // namespace ember
