#pragma once
// An SDL window and its GL context. Sizes: size() is in window coordinates (the unit of
// mouse positions and of the engine's screen size), drawableSize() in pixels; the two
// differ on high-DPI screens.
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

namespace ember {

struct WindowConfig {
  std::string title = "Ember";
  int width = 540;   ///< window coordinates
  int height = 960;  ///< window coordinates
  bool fullscreen = false;  ///< desktop fullscreen
  bool vsync = true;
  /// No display: SDL's offscreen driver; the window is never shown.
  bool offscreen = false;
};

class Window {
 public:
  /// Opens the window with its context made current; null, with one error line saying
  /// why, when SDL or GL 3.3 core is not available. The first window starts SDL video and
  /// loads the GL library for the rest of the process, on SDL's offscreen driver when it is
  /// offscreen; an offscreen window cannot follow an on-screen one.
  static std::unique_ptr<Window> open(const WindowConfig& config);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  bool offscreen() const { return offscreen_; }
  glm::ivec2 size() const;
  glm::ivec2 drawableSize() const;

  /// Polls SDL's events itself; for runs whose input does not come from SdlInput.
  void pumpEvents();
  /// Notes what concerns the window (quit); SdlInput::onEvent feeds it in windowed runs.
  void handleEvent(const SDL_Event& event);
  /// The user closed the window (SDL_QUIT).
  bool closeRequested() const { return closeRequested_; }

  /// Shows `lines` in a message box over the window and waits until the person closes it:
  /// for faults that end the run, so that a player without a terminal learns why.
  void showFaults(const std::string& title, const std::vector<std::string>& lines);

  void makeCurrent();
  /// Presents the back buffer; waits for the display's refresh when vsync is on.
  void swap();

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool offscreen_ = false;
  bool closeRequested_ = false;
};

}  // namespace ember
