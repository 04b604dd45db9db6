#include "game/kitchen/cook_slider.h"

#include "engine/ui/slider.h"

namespace ember::game {

void CookSlider::SetMaxValue(float maxvalue) {
  if (Slider* slider = cookSlider.get()) slider->maxValue = maxvalue;
}

void CookSlider::SetCurrentValue(float value) {
  if (Slider* slider = cookSlider.get()) slider->setValue(value);
}

}  // namespace ember::game
