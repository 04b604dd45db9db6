#pragma once
// The game's one swipe detector. Each frame it reads the first touch, the primary button and
// (for desktop testing) the arrow keys, and publishes four one-frame swipe flags and
// swipeDelta, the pointer movement of the frame while held. One live instance, reached through
// `instance`; a second one destroys its own object.
//
// Distances are measured in screen-width units: a pixel position (x, y) counts as (x / W, y / W).
//
// One press, one step: a station that a press has advanced (a stick placed, the match struck,
// the fire fanned) spends the press, and a station that reacts to a held pointer ignores a
// spent one until the next press. At a low frame rate one long drag would otherwise reach the
// next stations while still held and play them all.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace ember::game {

class InputManager : public Component {
 public:
  /// Seconds; a press held longer is not a swipe.
  static constexpr float MAX_SWIPE_TIME = 0.5f;
  /// Screen-width units; a shorter swipe does not count.
  static constexpr float MIN_SWIPE_DISTANCE = 0.17f;

  bool swipedRight = false;
  bool swipedLeft = false;
  bool swipedUp = false;
  bool swipedDown = false;
  /// Pixels moved this frame: per-component absolute while the primary button is held,
  /// signed as the platform reports it for a moving touch.
  glm::vec2 swipeDelta{0.0f};
  /// The arrow keys also raise the four flags.
  bool debugWithArrowKeys = true;

  static Ref<InputManager> instance;

  void awake() override;
  void update() override;

  /// The press held now has advanced a step; it is spent until the pointer is lifted.
  void spendGesture();
  /// Whether the pointer is held on a press that has already advanced a step (never on the
  /// frame a new press goes down).
  bool gestureSpent() const;
  /// gestureSpent() of the live instance; false without one.
  static bool currentGestureSpent();
  /// spendGesture() on the live instance, when there is one.
  static void spendCurrentGesture();

 private:
  void SetStartParameters(glm::vec2 touchPos);
  void SetEndParameters(glm::vec2 touchPos);
  void ResetDeltaParameters();
  void CalculateSwipeDelta();
  void CalculateSwipeResult();
  /// Logs each flag that is set. Kept for the game's vocabulary: no game code calls it.
  void DebugSwipes() const;
  /// False when the rest of the frame step is skipped (too slow or too short).
  bool releaseTest(glm::vec2 position);
  glm::vec2 toWidthUnits(glm::vec2 pixels) const;

  glm::vec2 deltaPosStart{0.0f};
  glm::vec2 deltaPosEnd{0.0f};
  glm::vec2 startPos{0.0f};
  glm::vec2 endPos{0.0f};
  glm::vec2 swipe{0.0f};
  float startTime = 0.0f;
  bool gestureSpent_ = false;
  uint64_t spentFrame_ = 0;  ///< the frame the press was spent in
};

}  // namespace ember::game
