#pragma once
// The root of a UI tree. Elements below it (UiRect and the components that use one) are laid
// out in canvas units with the origin at the bottom-left corner and y up.
// - Screen space: the canvas covers the screen. One canvas unit is `scaleFactor()` pixels,
//   blended between matching the reference width and matching the reference height:
//   scale = 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight). With the default 0.5
//   a portrait screen of the reference's shape scales exactly; other shapes meet halfway.
//   A UiRect on the canvas object itself is ignored: the canvas rect is the screen.
// - World space: the UiRect on the canvas object gives the canvas rect's size and pivot
//   (its anchors are ignored); canvas units are local units of the canvas object's transform,
//   so the transform places, turns and scales the whole canvas (x right, y up, z = 0).
//   Screen positions come from the main camera.
#include <glm/glm.hpp>

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace ember {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
inline constexpr auto canvasRenderModeNames = std::to_array<EnumName<CanvasRenderMode>>(
    {{CanvasRenderMode::ScreenSpace, "screenSpace"}, {CanvasRenderMode::WorldSpace, "worldSpace"}});
static_assert(listsEveryValueInOrder(canvasRenderModeNames));

class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};  ///< pixels
  float matchWidthOrHeight = 0.5f;                  ///< 0 matches width, 1 height
  int sortOrder = 0;                                ///< higher draws on top

  /// Pixels per canvas unit on a screen of this size (1 in world space).
  float scaleFactor(float screenWidth, float screenHeight) const;
  /// The canvas rect in canvas units.
  UiRectArea rect(float screenWidth, float screenHeight) const;
  /// A canvas point in screen pixels; false when it cannot be seen (world space with no main
  /// camera, or behind it).
  bool toScreen(const glm::vec2& canvasPoint, float screenWidth, float screenHeight, glm::vec2& screenPoint) const;
};

}  // namespace ember
