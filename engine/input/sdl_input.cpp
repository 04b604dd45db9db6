/*
 * Drains the SDL queue in next(), folds each event into the frame builder through translate(), and
 * lets finishFrame() close the frame. The pointer has one owner at a time: mouseHeld_ marks a
 * mouse press and primaryFinger_ a finger press, and each blocks the other from starting one.
 * Positions are converted with the size known when the event is translated, so a resize affects
 * the events after it in the same drain. Tests can call translate() and finishFrame() directly,
 * without a window or the queue.
 */
#include "engine/input/sdl_input.h"

#include <algorithm>

#include "engine/input/app_events.h"

namespace ember {

SdlInput::SdlInput(SDL_Window* window, int screenWidth, int screenHeight)
    : window_(window), width_(screenWidth), height_(screenHeight) {
  // With a window, its real size replaces the sizes passed in.
  if (window_) SDL_GetWindowSize(window_, &width_, &height_);
  builder_.setScreenSize(width_, height_);
}

void SdlInput::setScreenSize(int width, int height) {
  width_ = width;
  height_ = height;
  builder_.setScreenSize(width, height);
}

glm::vec2 SdlInput::mousePoint(int x, int y) const {
  // Pixel rows run from 0 to height - 1, hence the extra 1: at height 1920, row 0 becomes 1919 and
  // row 1919 becomes 0.
  return {static_cast<float>(x), static_cast<float>(height_ - 1 - y)};
}

glm::vec2 SdlInput::fingerPoint(float x, float y) const {
  return {x * static_cast<float>(width_), (1.0f - y) * static_cast<float>(height_)};
}

int SdlInput::fingerIdFor(SDL_FingerID sdlId, bool allocate) {
  if (auto it = fingerIds_.find(sdlId); it != fingerIds_.end()) return it->second;
  // Motion and release pass false, so a finger whose press was not seen gives -1 and its event is
  // dropped.
  if (!allocate) return -1;
  // Tries ids upward until one is unused: with 0 and 2 taken, the new finger gets 1.
  int id = 0;
  while (std::any_of(fingerIds_.begin(), fingerIds_.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
  fingerIds_[sdlId] = id;
  return id;
}

static bool mapKey(SDL_Keycode code, Key& out) {
  switch (code) {
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_ESCAPE: out = Key::Escape; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    default: return false;
  }
}

void SdlInput::translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        setScreenSize(e.window.data1, e.window.data2);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) AppEvents::reportFocusLost();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      AppEvents::reportEnteredBackground();
      break;
    case SDL_MOUSEBUTTONDOWN:
      // While a finger drives the pointer, a mouse press is ignored and mouseHeld_ stays false, so
      // the matching button-up is ignored as well.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || primaryFinger_ >= 0) break;
      mouseHeld_ = true;
      builder_.pointerPress(mousePoint(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
      mouseHeld_ = false;
      builder_.pointerRelease(mousePoint(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || primaryFinger_ >= 0) break;
      builder_.pointerMove(mousePoint(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // Must be read before touchPress() below adds this finger to the touches.
      const bool first = builder_.activeTouchCount() == 0;
      const int id = fingerIdFor(e.tfinger.fingerId, true);
      const glm::vec2 p = fingerPoint(e.tfinger.x, e.tfinger.y);
      builder_.touchPress(id, p);
      if (first && !mouseHeld_ && primaryFinger_ < 0) {
        primaryFinger_ = id;
        builder_.pointerPress(p);
      }
      break;
    }
    case SDL_FINGERMOTION: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const int id = fingerIdFor(e.tfinger.fingerId, false);
      if (id < 0) break;
      const glm::vec2 p = fingerPoint(e.tfinger.x, e.tfinger.y);
      builder_.touchMove(id, p);
      if (id == primaryFinger_) builder_.pointerMove(p);
      break;
    }
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const int id = fingerIdFor(e.tfinger.fingerId, false);
      if (id < 0) break;
      const glm::vec2 p = fingerPoint(e.tfinger.x, e.tfinger.y);
      builder_.touchRelease(id, p);
      // The id stays taken until finishFrame(), so if finger 0 lifts and a different finger lands
      // in the same frame, the new one gets another id and the two are not confused.
      releasedFingers_.push_back(e.tfinger.fingerId);
      // Fingers still down do not take over the pointer; only a later finger press can claim it.
      if (id == primaryFinger_) {
        primaryFinger_ = -1;
        builder_.pointerRelease(p);
      }
      break;
    }
    case SDL_KEYDOWN: {
      Key key;
      if (!e.key.repeat && mapKey(e.key.keysym.sym, key)) builder_.keyPress(key);
      break;
    }
    default:
      break;
  }
}

InputFrame SdlInput::finishFrame() {
  // A lifted finger's id is free again only once its release has been reported.
  for (SDL_FingerID id : releasedFingers_) fingerIds_.erase(id);
  releasedFingers_.clear();
  return builder_.finish();
}

InputFrame SdlInput::next(uint64_t) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (onEvent) onEvent(e);
    translate(e);
  }
  // Catches a size change that no event announced, and makes the window's own size win over one
  // taken from an event.
  if (window_) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w != width_ || h != height_) setScreenSize(w, h);
  }
  return finishFrame();
}

}  // namespace ember
