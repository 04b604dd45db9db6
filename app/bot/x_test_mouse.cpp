/*
 * Plays the bot's pointer frames on the X server over a second connection, held from open() until
 * destruction. The window stays the caller's and must outlive this object: play() asks for its
 * position and size each time, so a moved or resized window is still hit.
 */
#include "app/bot/x_test_mouse.h"

#include <cmath>

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace ember::app {

std::unique_ptr<XTestMouse> XTestMouse::open(SDL_Window* window, std::string& problem) {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the struct, so it must be set first.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    problem = "--bot-mouse needs a window on an X11 display (run under Xvfb or an X session)";
    return nullptr;
  }
  // A connection of our own: SDL's is read by its event loop.
  Display* display = XOpenDisplay(DisplayString(info.info.x11.display));
  if (!display) {
    problem = "--bot-mouse cannot connect to the X display";
    return nullptr;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    XCloseDisplay(display);
    problem = "--bot-mouse needs the XTest extension of the X server";
    return nullptr;
  }
  return std::unique_ptr<XTestMouse>(new XTestMouse(window, display));
}

XTestMouse::~XTestMouse() { XCloseDisplay(static_cast<Display*>(display_)); }

void XTestMouse::play(const InputFrame& frame) {
  Display* display = static_cast<Display*>(display_);
  int x = 0, y = 0, height = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, nullptr, &height);
  // Frames count rows from the bottom; X from the top, on the whole screen.
  const int px = x + static_cast<int>(std::lround(frame.pointerPosition.x));
  // With the window at y = 100 and 600 high, row 0 lands on 699, its bottom line, and row 599 on
  // 100.
  const int py = y + height - 1 - static_cast<int>(std::lround(frame.pointerPosition.y));
  XTestFakeMotionEvent(display, -1, px, py, CurrentTime);
  // The motion goes first so that the press lands on the new spot; a frame with both flags
  // presses, then releases.
  if (frame.pointerDown) XTestFakeButtonEvent(display, Button1, True, CurrentTime);
  if (frame.pointerUp) XTestFakeButtonEvent(display, Button1, False, CurrentTime);
  // Xlib buffers requests, so this sends them and waits for the server; False keeps queued events.
  XSync(display, False);
}

}  // namespace ember::app
