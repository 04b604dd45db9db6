/*
 * Computes where a UI element lies and whether a screen point hits it. Nothing is cached: rect()
 * climbs through parentRect() to the nearest ancestor with a Canvas or UiRect and resolves back
 * down on each call. screenCorners() projects that rect through the canvas, and the hit test works
 * on the projected corners.
 */
#include "engine/ui/ui_rect.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace ember {

Canvas* UiRect::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

UiRectArea UiRect::parentRect(float w, float h) const {
  // Canvas is tested first, so an object carrying both gives its canvas rect. With neither above,
  // the parent is a zero-size rect at the origin.
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (const Canvas* c = t->gameObject().getComponent<Canvas>()) return c->rect(w, h);
    if (const UiRect* r = t->gameObject().getComponent<UiRect>()) return r->rect(w, h);
  }
  return {};
}

UiRectArea UiRect::rect(float w, float h) const {
  if (const Canvas* own = getComponent<Canvas>()) return own->rect(w, h);
  const UiRectArea parent = parentRect(w, h);
  const glm::vec2 parentSize = parent.size();
  // Across a 200-wide parent at 0, anchors 0 and 1, pivot 0.5 and size -20 give width 180,
  // reference 100, and a rect from 10 to 190.
  const glm::vec2 rectSize = (anchorMax - anchorMin) * parentSize + size;
  const glm::vec2 reference = parent.min + (anchorMin + (anchorMax - anchorMin) * pivot) * parentSize;
  const glm::vec2 min = reference + anchoredPosition - pivot * rectSize;
  return {min, min + rectSize};
}

bool UiRect::screenCorners(float w, float h, std::array<glm::vec2, 4>& corners) const {
  const Canvas* c = canvas();
  if (!c) return false;
  const UiRectArea r = rect(w, h);
  const glm::vec2 local[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
  for (int i = 0; i < 4; ++i)
    if (!c->toScreen(local[i], w, h, corners[static_cast<size_t>(i)])) return false;
  return true;
}

bool UiRect::containsScreenPoint(const glm::vec2& p, float w, float h) const {
  std::array<glm::vec2, 4> q;
  if (!screenCorners(w, h, q)) return false;
  auto cross = [](const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; };
  // A world-space rect may be seen turned or in perspective: test against the convex quad.
  const float area = cross(q[2] - q[0], q[3] - q[1]);
  // A quad collapsed to a point would give side 0 everywhere and so contain every point.
  if (std::abs(area) < 1e-6f) return false;
  bool anyPositive = false, anyNegative = false;
  for (size_t i = 0; i < 4; ++i) {
    const float side = cross(q[(i + 1) % 4] - q[i], p - q[i]);
    anyPositive = anyPositive || side > 0.0f;
    anyNegative = anyNegative || side < 0.0f;
  }
  // Either winding is accepted, since a turned canvas can reverse it; a point on an edge line sets
  // neither flag.
  return !(anyPositive && anyNegative);
}

bool UiRect::containsScreenPoint(const glm::vec2& p) const {
  return containsScreenPoint(p, static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight()));
}

}  // namespace ember
