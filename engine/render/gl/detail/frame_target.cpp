#include "engine/render/gl/detail/frame_target.h"

#include <algorithm>

#include "engine/core/log.h"

namespace ember {

glm::u8vec4 PixelImage::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
  const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

FrameTarget::FrameTarget(int samples) : samples_(samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = std::clamp(samples_, 0, maxSamples);
}

FrameTarget::~FrameTarget() { release(); }

void FrameTarget::release() {
  glDeleteFramebuffers(1, &drawFbo_);
  glDeleteFramebuffers(1, &resolveFbo_);
  glDeleteRenderbuffers(1, &colorSamples_);
  glDeleteRenderbuffers(1, &depthSamples_);
  glDeleteRenderbuffers(1, &resolved_);
  drawFbo_ = resolveFbo_ = colorSamples_ = depthSamples_ = resolved_ = 0;
  hasFrame_ = false;
}

void FrameTarget::begin(glm::ivec2 size) {
  size = glm::max(size, glm::ivec2(1));
  if (size != size_ || !drawFbo_) {
    release();
    size_ = size;
    glGenRenderbuffers(1, &colorSamples_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorSamples_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &depthSamples_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthSamples_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorSamples_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthSamples_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::error("FrameTarget: the " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                 " framebuffer is incomplete; the frame will be blank");
    glGenRenderbuffers(1, &resolved_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolved_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(0, 0, size_.x, size_.y);
}

void FrameTarget::resolve() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  hasFrame_ = true;
}

void FrameTarget::present(glm::ivec2 windowPixels) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, windowPixels.x, windowPixels.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

PixelImage FrameTarget::read() const {
  PixelImage image;
  if (!hasFrame_) return image;
  image.width = size_.x;
  image.height = size_.y;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL rows start at the bottom; images start at the top.
  const size_t row = static_cast<size_t>(size_.x) * 4;
  image.rgba.resize(bottomUp.size());
  for (int y = 0; y < size_.y; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
                image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(size_.y - 1 - y) * row));
  // What the window shows is opaque, whatever blending left in the alpha channel.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace ember
