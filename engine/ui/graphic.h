#pragma once
// A UI element that draws something (Text, Image). Only graphics with `raycastTarget` set
// count for Ui::pointerOverUI().
#include <glm/glm.hpp>

#include "engine/ui/ui_element.h"

namespace ember {

class Graphic : public UiElement {
 public:
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  ///< linear RGBA, 0..1
  bool raycastTarget = true;
};

}  // namespace ember
