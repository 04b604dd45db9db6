#pragma once
// What a camera station must keep in the picture whatever the window's shape: a width and a
// height of view, as angles. A tall screen is filled by the width (the vertical field of view
// grows until the width fits); a wide or square one by the height. The rig takes the field of
// view from here when a station carries one, else from the station's own Camera.
#include "engine/scene/component.h"

namespace ember::game {

class CameraFit : public Component {
 public:
  /// Degrees across the view that must show.
  float horizontalFieldOfView = 40.0f;
  /// Degrees from top to bottom that must show.
  float verticalFieldOfView = 50.0f;
  /// Share of the screen's height kept clear at the top for the overlay's panels on a screen
  /// that the height fills and that is about square (at most a quarter wider than tall; on a
  /// wider one the panels sit beside the view): the view widens by it and tilts up, so what
  /// must show lies below the panels.
  float topRoom = 0.0f;
  /// Share of the screen's height kept clear at the bottom on the same screens, for the hints'
  /// strip of words: the view widens by it too and tilts down.
  float bottomRoom = 0.0f;

  /// The vertical field of view of a screen `width` / `height` that keeps both.
  float fieldOfViewFor(float width, float height) const;
  /// Degrees the view tilts up from its station on that screen, to make the top room (down,
  /// below zero, for the bottom room).
  float tiltUpFor(float width, float height) const;
};

}  // namespace ember::game
