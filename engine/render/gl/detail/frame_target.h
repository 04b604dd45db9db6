#pragma once
// The framebuffer a frame is drawn into: multisampled colour and depth, resolved into a plain
// colour buffer that is shown (blitted to the window) and read back for screenshots. Drawing
// into our own target keeps the last frame readable after the window has swapped.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl_api.h"

namespace ember {

/// RGBA8 pixels, top row first (as PNG files and images store them).
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  /// The pixel at (x, y) counted from the bottom-left corner, y up, like screen points.
  glm::u8vec4 at(int x, int y) const;
};

class FrameTarget {
 public:
  explicit FrameTarget(int samples);
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  /// Reallocates when the size changed; binds the drawing framebuffer and sets the viewport.
  void begin(glm::ivec2 size);
  /// Resolves the samples into the colour buffer.
  void resolve();
  /// Copies the resolved colour to the window's framebuffer of `windowPixels`.
  void present(glm::ivec2 windowPixels) const;
  glm::ivec2 size() const { return size_; }
  /// The resolved colour of the last frame, opaque; empty before the first.
  PixelImage read() const;

 private:
  void release();

  int samples_;
  glm::ivec2 size_{0};
  GLuint drawFbo_ = 0, colorSamples_ = 0, depthSamples_ = 0;
  GLuint resolveFbo_ = 0, resolved_ = 0;
  bool hasFrame_ = false;
};

}  // namespace ember
