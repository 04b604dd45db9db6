#include "engine/render/gl/detail/particle_renderer.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace ember {
namespace {

enum class Look { Glow, Smoke, Card };

Look lookOf(const Material& m) {
  const std::string_view s = m.shader();
  if (s == "fire" || s == "spark") return Look::Glow;
  if (s == "money") return Look::Card;
  return Look::Smoke;
}

}  // namespace

ParticleRenderer::ParticleRenderer(LazyProgram program) : program_(std::move(program)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto attribute = [](GLuint location, int components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, offsetof(Vertex, center));
  attribute(1, 2, offsetof(Vertex, corner));
  attribute(2, 4, offsetof(Vertex, color));
  attribute(3, 2, offsetof(Vertex, sizeLife));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
}

void ParticleRenderer::draw(const RenderFrame& frame, const glm::mat4& viewProjection) {
  if (frame.particles.empty() || !frame.camera) return;
  const ShaderProgram* program = program_.get();
  if (!program) return;
  const glm::mat4 cameraWorld = glm::inverse(frame.camera->view);
  program->use();
  program->set("uViewProjection", viewProjection);
  program->set("uCameraRight", glm::normalize(glm::vec3(cameraWorld[0])));
  program->set("uCameraUp", glm::normalize(glm::vec3(cameraWorld[1])));
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  for (int pass = 0; pass < 2; ++pass) {
    for (const ParticleBatch& batch : frame.particles) {
      const Look look = lookOf(*batch.material);
      if ((look == Look::Glow) != (pass == 1)) continue;
      drawBatch(*program, batch, frame.camera->position, look == Look::Glow, look == Look::Card ? 1 : 0);
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void ParticleRenderer::drawBatch(const ShaderProgram& program, const ParticleBatch& batch, const glm::vec3& eye,
                                 bool additive, int shape) {
  order_.clear();
  for (const Particle& p : batch.particles) order_.push_back(&p);
  if (!additive) {
    const auto distance = [&eye](const Particle* p) { return glm::dot(p->position - eye, p->position - eye); };
    std::sort(order_.begin(), order_.end(), [&](const Particle* a, const Particle* b) { return distance(a) > distance(b); });
  }
  vertices_.clear();
  static constexpr glm::vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  for (const Particle* p : order_) {
    const float life = p->lifetime > 0.0f ? std::clamp(p->age / p->lifetime, 0.0f, 1.0f) : 1.0f;
    for (const glm::vec2& c : corners) vertices_.push_back({p->position, c, p->color, {p->size, life}});
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (order_.size() > capacity_) {
    capacity_ = std::max(order_.size(), capacity_ * 2);
    std::vector<uint32_t> indices;
    indices.reserve(capacity_ * 6);
    for (uint32_t i = 0; i < capacity_; ++i)
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(i * 4 + k);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
  program.set("uShape", shape);
  if (additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(order_.size() * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace ember
