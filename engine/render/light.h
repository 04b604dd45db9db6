#pragma once
// A light source. Directional lights shine along their object's forward (+z) from
// infinitely far; point lights shine from their object's position out to `range`.
#include <glm/glm.hpp>

#include "engine/render/light_type.h"
#include "engine/scene/component.h"

namespace ember {

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;  ///< scene units; point lights only
};

}  // namespace ember
