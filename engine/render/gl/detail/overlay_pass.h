#pragma once
// Draws a frame's ImGui draw data (the overlay's triangles) into the bound framebuffer. It sets
// the state it draws with and leaves the state the rest of the renderer expects (blending and
// scissor off, no program, vertex array or texture bound, texture unit 0 active), so it never
// asks GL what the state was: in WebGL each such query waits for the GPU.
#include <glm/glm.hpp>

#include "engine/platform/gl_api.h"
#include "engine/render/gl/detail/shader_program.h"

struct ImDrawData;

namespace ember {

class OverlayPass {
 public:
  /// The program (shaders/overlay.*) is built at the first frame with UI.
  explicit OverlayPass(LazyProgram program);
  ~OverlayPass();
  OverlayPass(const OverlayPass&) = delete;
  OverlayPass& operator=(const OverlayPass&) = delete;

  /// `data`'s positions are pixels of a framebuffer of `pixels`, y down from the top.
  /// `coverageTexture` (the font atlas) holds one channel, drawn as white of that alpha; every
  /// other texture is RGBA.
  void draw(const ImDrawData& data, glm::ivec2 pixels, GLuint coverageTexture);

 private:
  /// Points the vertex attributes at the vertex `first` of the vertex buffer, for draw
  /// commands whose indices count from there (lists past 65536 vertices).
  void pointAttributes(unsigned first) const;

  LazyProgram program_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace ember
