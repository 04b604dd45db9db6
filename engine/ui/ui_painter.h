#pragma once
// Turns the UI trees into overlay items for the render frame. Canvases enabled on active
// objects are painted world-space ones first, then screen-space ones; within each group by
// sortOrder, world-space ones of equal order farthest from the main camera first, then in
// creation order. Under a canvas,
// objects are painted parent before children, children in order; on one object, its
// components in order. A nested canvas is painted as a canvas of its own, not as part of
// the tree above it. What is painted:
//   Image   a quad over its rect, tinted by its colour, with its sprite
//   Slider  its background over the rect, then the fill from the left by normalizedValue()
//   Text    its text in its rect; the font size scaled like the rect
// A world-space canvas that the main camera cannot see paints nothing.
#include <vector>

#include "engine/render/overlay_item.h"

namespace ember {

class World;

class UiPainter {
 public:
  /// Appends the items of every canvas of `world` for a screen of the given size (points).
  static void paint(World& world, float screenWidth, float screenHeight, std::vector<OverlayItem>& out);
  /// The same for the current engine's world at the current input screen size, in the shape
  /// RenderModule::addOverlayPainter takes.
  static void paintCurrent(std::vector<OverlayItem>& out);
};

}  // namespace ember
