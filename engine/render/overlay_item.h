#pragma once
// 2D drawing over the scene, gathered into the RenderFrame by overlay painters (the UI) and
// drawn in list order after the scene, without depth. Positions are screen points: the
// engine's screen size (Input::screenWidth/Height), origin bottom-left, y up; a backend
// scales them to its pixels.
#include <array>
#include <string>

#include <glm/glm.hpp>

namespace ember {

struct OverlayItem {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  /// Bottom-left, top-left, top-right, bottom-right; a quad seen in perspective need not be
  /// a rectangle.
  std::array<glm::vec2, 4> corners{};
  glm::vec4 color{1.0f};  ///< RGBA 0..1; tints the texture or the text
  /// Quad: a texture file under assets/ or a built-in picture name; empty for a plain quad.
  std::string texture;
  /// Text: UTF-8, laid out and wrapped in the axis-aligned box around the corners.
  std::string text;
  float fontSize = 0.0f;            ///< Text: the em size, screen points
  glm::vec2 alignment{0.5f, 0.5f};  ///< Text: 0 left / bottom .. 1 right / top
};

}  // namespace ember
