#pragma once
// The doneness bar that hangs above a food: a thin front for an engine Slider.
#include "engine/scene/component.h"

namespace ember {
class Slider;
}

namespace ember::game {

class CookSlider : public Component {
 public:
  Ref<Slider> cookSlider;

  void SetMaxValue(float maxvalue);
  /// Clamped to the slider's range.
  void SetCurrentValue(float value);
};

}  // namespace ember::game
