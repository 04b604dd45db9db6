#pragma once
// The kinds of light, apart from the Light component so that a backend's frame data can name
// them without the scene's headers.
#include "engine/core/enum_names.h"

namespace ember {

enum class LightType { Directional, Point };
inline constexpr auto lightTypeNames =
    std::to_array<EnumName<LightType>>({{LightType::Directional, "directional"}, {LightType::Point, "point"}});
static_assert(listsEveryValueInOrder(lightTypeNames));

}  // namespace ember
