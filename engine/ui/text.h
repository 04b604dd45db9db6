#pragma once
// A text label drawn in its rect with the shipped font. On a world-space canvas it is a
// world-space label.
#include <string>

#include "engine/core/enum_names.h"
#include "engine/ui/graphic.h"

namespace ember {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
inline constexpr auto textAlignmentNames = std::to_array<EnumName<TextAlignment>>({
    {TextAlignment::UpperLeft, "upperLeft"},   {TextAlignment::UpperCenter, "upperCenter"},
    {TextAlignment::UpperRight, "upperRight"}, {TextAlignment::MiddleLeft, "middleLeft"},
    {TextAlignment::MiddleCenter, "middleCenter"}, {TextAlignment::MiddleRight, "middleRight"},
    {TextAlignment::LowerLeft, "lowerLeft"},   {TextAlignment::LowerCenter, "lowerCenter"},
    {TextAlignment::LowerRight, "lowerRight"},
});
static_assert(listsEveryValueInOrder(textAlignmentNames));

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 40.0f;  ///< the em size, canvas units
  TextAlignment alignment = TextAlignment::MiddleCenter;

 protected:
  std::string_view elementName() const override { return "Text"; }
};

}  // namespace ember
