#pragma once
// Ember's retained UI: a tree of elements under a Canvas (screen space, scaled from a
// 1080x1920 reference, or placed in the world), laid out by UiRect anchors and pivots:
// Text labels, Images, Buttons with onClick handlers, Sliders. World-space labels, pictures
// and sliders are the same elements under a world-space canvas.
// This layer holds the model and answers hit tests; UiPainter turns it into the render
// frame's overlay (RenderModule::addOverlayPainter(UiPainter::paintCurrent)), which a
// backend draws. Input is not
// filtered: the frame's raw input still reports every press, over UI or not, and game code
// asks pointerOverUI() when it must ignore presses on UI. Buttons stand still while the engine
// is paused, except those marked worksWhilePaused (a pause panel's controls).
#include <glm/glm.hpp>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"

namespace ember {

class Ui {
 public:
  /// Whether the current pointer position is over a raycast-target graphic (Text, Image)
  /// that is enabled on an active object under an enabled canvas.
  static bool pointerOverUI();
  /// The same for any screen point (pixels, origin bottom-left), at the current screen size.
  static bool isOverUI(const glm::vec2& screenPoint);
};

}  // namespace ember
