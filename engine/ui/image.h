#pragma once
// A picture (or a plain coloured rect when no sprite is set), stretched over its rect and
// tinted by `color`. On a world-space canvas it is a picture shown in the world.
#include <string>

#include "engine/ui/graphic.h"

namespace ember {

class Image : public Graphic {
 public:
  /// A texture file under assets/ ("textures/star.png") or the name of a built-in picture;
  /// empty: a plain rect.
  std::string sprite;

 protected:
  std::string_view elementName() const override { return "Image"; }
};

}  // namespace ember
