#pragma once
// The base of the components that sit on a UI rect (Text, Image, Button, Slider). An element
// needs a UiRect on its own object and a Canvas on it or above it; one that lacks either says
// so on the error log before its first frame and is never hit.
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace ember {

class UiElement : public Component {
 public:
  /// The UiRect on this object, or null.
  UiRect* rect() const { return getComponent<UiRect>(); }
  /// Whether a screen point lies on this element's rect, at the current screen size.
  bool containsScreenPoint(const glm::vec2& point) const;

  void start() override;

 protected:
  /// The element's type name, for error lines.
  virtual std::string_view elementName() const = 0;
};

}  // namespace ember
