#include "engine/platform/window.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/gl_api.h"

namespace ember {
namespace {

/// Starts SDL video and loads the GL library once; both stay for the rest of the process.
/// Unloading the GL driver between windows would cost each window a reload, and the driver
/// would take what it allocated with it, which leak checkers then report.
bool initVideo(bool offscreen) {
  static bool started = false;
  if (started) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool isOffscreen = driver && std::string_view(driver) == "offscreen";
    if (offscreen && !isOffscreen) {
      Log::error(std::string("Window::open: SDL video already runs the '") + (driver ? driver : "?") +
                 "' driver; an offscreen window needs it from the start of the process");
      return false;
    }
    return true;
  }
  // Headless runs have no display; the offscreen driver makes an EGL context without one.
  if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error(std::string("Window::open: SDL video cannot start (") + SDL_GetError() +
               "); without a display, run headless");
    return false;
  }
  // Without a reachable display SDL falls back to its offscreen driver: a window that nobody
  // would see, and a run that never ends. Refuse it unless offscreen was asked for.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!offscreen && (driver == "offscreen" || driver == "dummy")) {
    Log::error("Window::open: no display to show a window on (SDL fell back to its '" + std::string(driver) +
               "' driver); run headless");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    Log::error(std::string("Window::open: no OpenGL library (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  started = true;
  return true;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config) {
  if (config.width <= 0 || config.height <= 0) {
    Log::error("Window::open: size " + std::to_string(config.width) + "x" + std::to_string(config.height) +
               " is empty; give a positive width and height");
    return nullptr;
  }
  if (!initVideo(config.offscreen)) return nullptr;
  std::unique_ptr<Window> w(new Window());
  w->offscreen_ = config.offscreen;
#ifdef __EMSCRIPTEN__
  // WebGL 2. An opaque canvas: the page behind it must not show through the frame's alpha.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The scene is drawn into its own framebuffer, so the window's needs no depth.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.offscreen) {
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                config.height, flags);
  if (!w->window_) {
    Log::error(std::string("Window::open: SDL cannot create the window (") + SDL_GetError() + ")");
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    Log::error(std::string("Window::open: no OpenGL 3.3 core context (") + SDL_GetError() + ")");
    return nullptr;
  }
#ifndef __EMSCRIPTEN__  // the browser paces frames itself, to the screen's refresh
  if (epoxy_gl_version() < 33) {
    Log::error("Window::open: the context offers OpenGL " + std::to_string(epoxy_gl_version()) +
               ", Ember needs 3.3 core");
    return nullptr;
  }
  if (!config.offscreen && config.vsync && SDL_GL_SetSwapInterval(1) != 0)
    Log::debug(std::string("Window: no vsync (") + SDL_GetError() + ")");
  if (config.offscreen || !config.vsync) SDL_GL_SetSwapInterval(0);
#endif
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::pumpEvents() {
  // Not SDL_PollEvent, which queues a marker event of its own (stamped with a clock read) at
  // each call to know where the pumped events end.
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handleEvent(e);
}

void Window::handleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) closeRequested_ = true;
}

void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::showFaults(const std::string& title, const std::vector<std::string>& lines) {
  constexpr size_t kShown = 20;  // a box taller than the screen hides its own button
  std::string text;
  for (size_t i = 0; i < lines.size() && i < kShown; ++i) text += lines[i] + "\n";
  if (lines.size() > kShown) text += "and " + std::to_string(lines.size() - kShown) + " more\n";
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window_);
}

}  // namespace ember
