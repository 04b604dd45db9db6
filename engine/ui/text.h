#pragma once
// A text label drawn in its rect with the shipped font. On a world-space canvas it is a
// world-space label.
#include <string>

#include "engine/ui/graphic.h"

namespace ember {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 40.0f;  ///< the em size, canvas units
  TextAlignment alignment = TextAlignment::MiddleCenter;

 protected:
  std::string_view elementName() const override { return "Text"; }
};

}  // namespace ember
