/*
 * Ties the names used in authored JSON to the engine's component members, so data files can set
 * them without knowing the C++ types. registerEngineTypes is the entry point: it registers the UI,
 * path and camera side here, then passes the same Registry on to the rendering and physics
 * helpers. A check attached to a component tests rules that span or narrow its fields and reports
 * each breach under the JSON key at fault.
 */
#include "engine/data/detail/engine_types.h"

#include "engine/data/detail/physics_types.h"
#include "engine/data/registry.h"
#include "engine/data/detail/render_anim_types.h"
#include "engine/path/path_spline.h"
#include "engine/render/camera.h"
#include "engine/sdk/attribution_sdk.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace ember {

namespace {

void registerUiTypes(Registry& registry) {
  registry.enumeration("CanvasRenderMode", canvasRenderModeNames);
  registry.enumeration("TextAlignment", textAlignmentNames);
  registry.component<Canvas>("Canvas")
      .field("renderMode", &Canvas::renderMode)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("sortOrder", &Canvas::sortOrder);
  registry.component<UiRect>("UiRect")
      .field("anchorMin", &UiRect::anchorMin)
      .field("anchorMax", &UiRect::anchorMax)
      .field("pivot", &UiRect::pivot)
      .field("anchoredPosition", &UiRect::anchoredPosition)
      .field("size", &UiRect::size);
  registry.component<Text>("Text")
      .field("color", &Text::color)
      .field("raycastTarget", &Text::raycastTarget)
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment);
  registry.component<Image>("Image")
      .field("color", &Image::color)
      .field("raycastTarget", &Image::raycastTarget)
      .field("sprite", &Image::sprite);
  registry.component<Slider>("Slider")
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("value", &Slider::value)
      .field("backgroundColor", &Slider::backgroundColor)
      .field("fillColor", &Slider::fillColor);
  // The key and the member may differ: files say onClick while the member is onClickBindings.
  // Renaming a member is free, but renaming a key breaks existing files.
  registry.component<Button>("Button")
      .field("interactable", &Button::interactable)
      .field("worksWhilePaused", &Button::worksWhilePaused)
      .field("clickSound", &Button::clickSound)
      .field("onClick", &Button::onClickBindings);
}

}  // namespace

void registerEngineTypes(Registry& registry) {
  registerUiTypes(registry);
  registry.enumeration("EndOfPathInstruction", endOfPathInstructionNames);
  registry.component<PathSpline>("PathSpline").field("points", &PathSpline::points);
  // Registered by name alone; it has no fields to set.
  registry.component<AttributionSdk>("AttributionSdk");
  registry.component<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("clearColor", &Camera::clearColor)
      .check([](const Camera& camera, Checker& checker) {
        // Both ends are excluded, so 180 fails and 179 passes. Testing for "not inside the range"
        // also refuses NaN, which a test for "outside" would let through.
        if (!(camera.fieldOfView > 0.0f && camera.fieldOfView < 180.0f))
          checker.fail("fieldOfView", "must lie between 0 and 180 degrees");
        if (!(camera.nearClip > 0.0f)) checker.fail("nearClip", "must be above 0");
        // Equal planes fail too: near 0.5 with far 0.5 is a fault. It runs even when nearClip has
        // already failed, so one camera can report both.
        if (!(camera.farClip > camera.nearClip)) checker.fail("farClip", "must be beyond nearClip");
      });
  registerRenderAndAnimTypes(registry);
  registerPhysicsTypes(registry);
}

}  // namespace ember
