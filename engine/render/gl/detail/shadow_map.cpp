#include "engine/render/gl/detail/shadow_map.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace ember {
namespace {

struct Box {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};
  void add(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

}  // namespace

ShadowMap::ShadowMap(int size) : size_(size) {
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  // glDrawBuffers, not glDrawBuffer: ES 3.0 has only the former.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &depth_);
}

void ShadowMap::fit(const Bounds& scene, const CameraView& camera, const glm::vec3& direction, float maxDistance) {
  const glm::vec3 center = (scene.min + scene.max) * 0.5f;
  const float radius = std::max(glm::length(scene.max - scene.min) * 0.5f, 0.01f);
  const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 view = glm::lookAt(center - direction * radius * 2.0f, center, up);

  Box inLight;  // the scene's box seen from the light
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner{(i & 1) ? scene.max.x : scene.min.x, (i & 2) ? scene.max.y : scene.min.y,
                           (i & 4) ? scene.max.z : scene.min.z};
    inLight.add(glm::vec3(view * glm::vec4(corner, 1.0f)));
  }
  // The camera's view up to maxDistance, seen from the light, narrows the box across.
  const glm::mat4 inverse = glm::inverse(camera.projection * camera.view);
  const glm::vec4 farPoint = camera.projection * glm::vec4(0.0f, 0.0f, -maxDistance, 1.0f);
  const float farNdc = std::min(farPoint.z / farPoint.w, 1.0f);
  Box seen;
  for (int i = 0; i < 8; ++i) {
    glm::vec4 p = inverse * glm::vec4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? farNdc : -1.0f, 1.0f);
    seen.add(glm::vec3(view * (p / p.w)));
  }
  inLight.min.x = std::max(inLight.min.x, seen.min.x);
  inLight.min.y = std::max(inLight.min.y, seen.min.y);
  inLight.max.x = std::min(inLight.max.x, seen.max.x);
  inLight.max.y = std::min(inLight.max.y, seen.max.y);
  if (inLight.min.x >= inLight.max.x || inLight.min.y >= inLight.max.y) inLight = seen;
  const float pad = 0.05f * radius;
  // lookAt looks down -z: depths are -z.
  const glm::mat4 projection = glm::ortho(inLight.min.x - pad, inLight.max.x + pad, inLight.min.y - pad,
                                          inLight.max.y + pad, -inLight.max.z - pad, -inLight.min.z + pad);
  lightView_ = view;
  lightViewProjection_ = projection * view;
  texelWorld_ = std::max(inLight.max.x - inLight.min.x, inLight.max.y - inLight.min.y) / static_cast<float>(size_);
  farDepth_ = inLight.min.z - pad;
  direction_ = direction;
  lightBox_ = Frustum(lightViewProjection_);
  cameraView_ = Frustum(camera.projection * camera.view);
}

bool ShadowMap::mayShadowView(const Bounds& worldBox) const {
  if (!lightBox_.intersects(worldBox)) return false;
  // A receiver reads the map a few texels around its own point (filter taps, each bilinear,
  // and the normal offset): the caster is widened by as much.
  const glm::vec3 margin(4.0f * texelWorld_);
  // Light-view z falls away from the light: the shadow runs from the box's nearest point
  // down to the far side.
  const float length = std::max(worldBox.transformed(lightView_).max.z - farDepth_, 0.0f);
  return cameraView_.intersects({worldBox.min - margin, worldBox.max + margin}, direction_ * length);
}

void ShadowMap::begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::bindTexture(GLenum unit) const {
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, depth_);
}

}  // namespace ember
