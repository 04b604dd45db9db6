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

  /// The vertical field of view of a screen `width` / `height` that keeps both.
  float fieldOfViewFor(float width, float height) const;
};

}  // namespace ember::game
