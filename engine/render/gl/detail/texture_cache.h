#pragma once
// Textures of UI sprites, by name: a picture file under assets/ ("textures/star.png", any
// format stb_image reads) or a built-in picture ("circle": a white disc with a soft edge).
// Each name is loaded once; a name that is neither says so once on the error log and draws
// as a plain quad.
#include <string>
#include <unordered_map>

#include "engine/platform/gl_api.h"

namespace ember {

class AssetFolder;

class TextureCache {
 public:
  explicit TextureCache(const AssetFolder& assets) : assets_(assets) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The texture (rows top first, uv (0, 0) at the top-left), or 0.
  GLuint get(const std::string& sprite);

 private:
  GLuint load(const std::string& sprite);

  const AssetFolder& assets_;
  std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace ember
