/*
 * Makes GL textures for sprite names and keeps them until the cache is destroyed. get() looks the
 * name up and calls load() on a miss, which either draws the built-in disc or decodes a picture
 * file; both go through upload(), which builds the whole mipmap chain on the CPU. Loading and
 * destruction need the GL context current, and an upload leaves its texture bound to the active
 * unit.
 */
#include "engine/render/gl/detail/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <stb_image.h>

#include "engine/core/log.h"
#include "engine/core/asset_folder.h"

namespace ember {
namespace {

/// The next smaller mipmap level: each pixel the rounded mean of a 2x2 block above it (an odd
/// last row or column is left out, as drivers do).
std::vector<unsigned char> halved(int w, int h, const unsigned char* rgba, int& outW, int& outH) {
  // A side of 5 gives 2, from columns 0-1 and 2-3; a side of 1 stays 1.
  outW = std::max(1, w / 2);
  outH = std::max(1, h / 2);
  std::vector<unsigned char> out(static_cast<size_t>(outW) * outH * 4);
  for (int y = 0; y < outH; ++y)
    for (int x = 0; x < outW; ++x) {
      // The clamp matters when a side is 1: the single row or column is then averaged with itself.
      const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
      const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
      for (int c = 0; c < 4; ++c) {
        const auto at = [&](int px, int py) { return rgba[(static_cast<size_t>(py) * w + px) * 4 + c]; };
        // Adding 2 before dividing by 4 rounds to nearest: a sum of 7 gives 2, not 1.
        out[(static_cast<size_t>(y) * outW + x) * 4 + c] =
            static_cast<unsigned char>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
      }
    }
  return out;
}

/// The image and its mipmaps, made here rather than by glGenerateMipmap: every driver then
/// shows the same small sizes, and a software one compiles no shader for them at start-up.
GLuint upload(int w, int h, const unsigned char* rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  std::vector<unsigned char> level;
  // Goes down to 1x1, as the mipmap filter below needs a complete chain. 5x3 gives 2x1, then 1x1.
  for (int lw = w, lh = h, i = 1; lw > 1 || lh > 1; ++i) {
    int nw = 0, nh = 0;
    // halved() fills a new vector before `level` is replaced, so reading from the old one is fine.
    level = halved(lw, lh, i == 1 ? rgba : level.data(), nw, nh);
    glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    lw = nw;
    lh = nh;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// Colour stays white even where alpha is 0, so filtering at the rim brings in no dark fringe.
GLuint circle() {
  constexpr int n = 128;
  std::vector<unsigned char> rgba(n * n * 4, 255);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - n / 2.0f, static_cast<float>(y) + 0.5f - n / 2.0f);
      // Alpha falls from 1 to 0 over the last pixel of the radius of 64: at x = 127, y = 64 the
      // distance is about 63.502, which gives 0.498 and a stored 126.
      const float a = std::clamp(n / 2.0f - d, 0.0f, 1.0f);
      rgba[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<unsigned char>(a * 255.0f);
    }
  return upload(n, n, rgba.data());
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [name, texture] : textures_)
    if (texture) glDeleteTextures(1, &texture);
}

GLuint TextureCache::get(const std::string& sprite) {
  auto it = textures_.find(sprite);
  // A failed load is stored as 0, so it is neither retried nor logged again.
  if (it == textures_.end()) it = textures_.emplace(sprite, load(sprite)).first;
  return it->second;
}

GLuint TextureCache::load(const std::string& sprite) {
  if (sprite == "circle") return circle();
  std::string error;
  const auto file = assets_.resolve(sprite, error);
  if (!file) {
    Log::error("Image sprite '" + sprite + "': " + error + "; give a picture under assets/ or \"circle\"");
    return 0;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, which is the layout upload() expects;
  // `channels` receives the file's own count and is not used.
  unsigned char* pixels = stbi_load(file->string().c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    Log::error("Image sprite '" + sprite + "': cannot be read as a picture (" + stbi_failure_reason() + ")");
    return 0;
  }
  const GLuint texture = upload(w, h, pixels);
  stbi_image_free(pixels);
  return texture;
}

}  // namespace ember
