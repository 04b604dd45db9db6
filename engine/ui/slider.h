#pragma once
// A bar that shows `value` between `minValue` and `maxValue`, filled from the left. It is a
// display: code sets the value, the pointer does not drag it. On a world-space canvas it is
// a slider shown in the world.
#include "engine/ui/ui_element.h"

namespace ember {

class Slider : public UiElement {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  /// May be set directly; normalizedValue() clamps what it reads.
  float value = 0.0f;
  glm::vec4 backgroundColor{0.2f, 0.2f, 0.2f, 1.0f};
  glm::vec4 fillColor{1.0f, 1.0f, 1.0f, 1.0f};

  /// Sets the value clamped to [minValue, maxValue].
  void setValue(float v);
  /// (value - min) / (max - min) clamped to [0, 1]; 0 when max equals min.
  float normalizedValue() const;
  void setNormalizedValue(float t);

 protected:
  std::string_view elementName() const override { return "Slider"; }
};

}  // namespace ember
