#pragma once
// A light source. Directional lights shine along their object's forward (+z) from
// infinitely far; point lights shine from their object's position out to `range`.
#include <glm/glm.hpp>

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

namespace ember {

enum class LightType { Directional, Point };
inline constexpr auto lightTypeNames =
    std::to_array<EnumName<LightType>>({{LightType::Directional, "directional"}, {LightType::Point, "point"}});
static_assert(listsEveryValueInOrder(lightTypeNames));

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;  ///< scene units; point lights only
};

}  // namespace ember
