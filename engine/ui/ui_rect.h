#pragma once
// Rect layout of a UI element, relative to its parent element's rect (or to the canvas rect
// when the parent is the canvas object), in canvas units with y up:
//   the anchors are fractions of the parent rect (min = bottom-left, max = top-right);
//   the rect's size is the anchors' span of the parent plus `size` (with anchorMin ==
//   anchorMax, `size` is simply the rect's size; with stretched anchors it is what is added
//   to, or taken from with negative values, the span);
//   the pivot (a fraction of the rect) sits at `anchoredPosition` from the point that lies
//   at the pivot's fraction between the anchors.
// Objects without a UiRect between an element and its canvas are passed through. The
// object's Transform plays no part in the layout below the canvas.
#include <array>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace ember {

class Canvas;

/// An axis-aligned rectangle, min bottom-left, max top-right.
struct UiRectArea {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 size() const { return max - min; }
};

class UiRect : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};  ///< canvas units
  glm::vec2 size{100.0f, 100.0f};          ///< canvas units, added to the anchors' span

  /// The nearest Canvas on this object or above it; null when the element has none.
  Canvas* canvas() const;
  /// This rect in canvas units, for a screen of the given size in pixels.
  UiRectArea rect(float screenWidth, float screenHeight) const;
  /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right. False when
  /// there is no canvas or the rect cannot be seen.
  bool screenCorners(float screenWidth, float screenHeight, std::array<glm::vec2, 4>& corners) const;
  /// Whether a screen point (pixels, origin bottom-left) lies inside, edges included.
  bool containsScreenPoint(const glm::vec2& point, float screenWidth, float screenHeight) const;
  /// The same, for the current input screen size.
  bool containsScreenPoint(const glm::vec2& point) const;

 private:
  UiRectArea parentRect(float screenWidth, float screenHeight) const;
};

}  // namespace ember
