#pragma once
// Draws particle batches as camera-facing quads after the scene, testing depth without
// writing it. The material's shader name picks the look:
//   "fire", "spark"  soft discs, added to what is behind (glow)
//   "smoke"          soft discs, blended by alpha, farthest first
//   "money"          flat cards with a darker border, blended by alpha, farthest first
//   anything else    as "smoke"
// Particles fade in over their first 8 % of life and out over the last 40 %.
#include <memory>
#include <vector>

#include "engine/platform/gl_api.h"
#include "engine/render/gl/detail/shader_program.h"
#include "engine/render/render_frame.h"

namespace ember {

class ParticleRenderer {
 public:
  /// The program is built at the first frame with particles.
  explicit ParticleRenderer(LazyProgram program);
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  /// Additive batches go last so that the glow sits on top of the smoke.
  void draw(const RenderFrame& frame, const glm::mat4& viewProjection);

 private:
  struct Vertex {
    glm::vec3 center;
    glm::vec2 corner;
    glm::vec4 color;
    glm::vec2 sizeLife;
  };
  void drawBatch(const ShaderProgram& program, const ParticleBatch& batch, const glm::vec3& eye, bool additive,
                 int shape);

  LazyProgram program_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t capacity_ = 0;  ///< particles the buffers hold
  std::vector<Vertex> vertices_;
  std::vector<const Particle*> order_;
};

}  // namespace ember
