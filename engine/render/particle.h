#pragma once
// One live particle of a ParticleSystem, in world space; what a backend draws.
#include <glm/glm.hpp>

namespace ember {

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec4 color{1.0f};
  float size = 1.0f;
  float age = 0.0f;       ///< seconds since emission
  float lifetime = 1.0f;  ///< seconds
};

}  // namespace ember
