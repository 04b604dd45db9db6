#pragma once
// The key light's shadow map: a depth texture seen from a directional light through an
// orthographic box. The box is fitted to what the frame draws, limited across to the part
// of the camera's view nearer than `maxDistance`, so a large ground plane does not spread
// the map's texels thin; in depth it keeps all of the scene, so casters between the light
// and the view stay in.
#include <epoxy/gl.h>
#include <glm/glm.hpp>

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
  glm::mat4 lightViewProjection_{1.0f};
  float texelWorld_ = 0.0f;
};

}  // namespace ember
