#pragma once
// The bot's finger as the X server's real mouse: each frame the bot wants is replayed as
// pointer motion and left-button presses through the XTest extension, so that the game reads
// it back from SDL's event queue like a person's mouse (under Xvfb, say). Only for a window
// on an X11 display.
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/input/input.h"

namespace ember::app {

class XTestMouse {
 public:
  /// The mouse of `window`'s display; null, with `problem` saying why, when the window is not
  /// on X11 or the server has no XTest.
  static std::unique_ptr<XTestMouse> open(SDL_Window* window, std::string& problem);
  ~XTestMouse();
  XTestMouse(const XTestMouse&) = delete;
  XTestMouse& operator=(const XTestMouse&) = delete;

  /// Moves the pointer to the frame's position and presses or releases the left button as the
  /// frame does; returns once the server has taken the events.
  void play(const InputFrame& frame);

 private:
  XTestMouse(SDL_Window* window, void* display) : window_(window), display_(display) {}

  SDL_Window* window_;
  void* display_;  ///< the X11 Display*, kept opaque so that X's macros stay out of our headers
};

}  // namespace ember::app
