#pragma once
// The key light's shadow map: a depth texture seen from a directional light through an
// orthographic box. The box is fitted to what the frame draws, limited across to the part
// of the camera's view nearer than `maxDistance`, so a large ground plane does not spread
// the map's texels thin; in depth it keeps all of the scene, so casters between the light
// and the view stay in. Only casters whose shadow can reach the camera's view need drawing
// into it (mayShadowView).
#include <glm/glm.hpp>

#include "engine/render/frustum.h"
#include "engine/platform/gl_api.h"
#include "engine/render/render_frame.h"

namespace ember {

class ShadowMap {
 public:
  explicit ShadowMap(int size);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// Fits the light's box around `scene` (the world box of everything drawn) as far as
  /// `camera` sees it, with light travelling along `direction` (unit).
  void fit(const Bounds& scene, const CameraView& camera, const glm::vec3& direction, float maxDistance);
  /// False when a caster of world box `worldBox` cannot darken anything the camera of the last
  /// fit sees: it lies outside the light's box, or its shadow, swept away from the light to
  /// the far side of the scene and widened by the shader's filter, misses the camera's view.
  bool mayShadowView(const Bounds& worldBox) const;
  /// Binds the map's framebuffer, clears it and sets the viewport.
  void begin() const;
  void bindTexture(GLenum unit) const;

  const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
  int size() const { return size_; }
  /// World units covered by one texel, across the box.
  float texelWorldSize() const { return texelWorld_; }

 private:
  int size_;
  GLuint fbo_ = 0;
  GLuint depth_ = 0;
  glm::mat4 lightView_{1.0f};
  glm::mat4 lightViewProjection_{1.0f};
  float texelWorld_ = 0.0f;
  glm::vec3 direction_{0.0f, -1.0f, 0.0f};
  float farDepth_ = 0.0f;  ///< the far side of the box, in the light's view space (z, negative ahead)
  Frustum lightBox_{glm::mat4(1.0f)};
  Frustum cameraView_{glm::mat4(1.0f)};
};

}  // namespace ember
