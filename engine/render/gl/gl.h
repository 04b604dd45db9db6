#pragma once
// Ember's OpenGL 3.3 core renderer: a RenderBackend (GlBackend) that draws the render frame
// into a window made by engine/platform, with lit, food and coal shaders from
// assets/shaders, shadows from the key light, particles as billboards and the UI overlay
// through Dear ImGui's draw lists; and screenshots of the last frame as PNG files.
// It needs a current GL context (Window::open) and does not open one itself.
#include <memory>

#include "engine/render/gl/gl_backend.h"

namespace ember {

/// The GL backend for `window`; null, with error lines, when its shaders or font cannot be
/// loaded from `assets`. Both must outlive the backend. Linked programs are kept in
/// `programCacheFile` where the driver allows it (none kept when it is empty).
inline std::unique_ptr<GlBackend> makeGlBackend(Window& window, const AssetFolder& assets,
                                                std::filesystem::path programCacheFile = {}) {
  GlBackend::Settings settings;
  settings.programCacheFile = std::move(programCacheFile);
  return GlBackend::create(window, assets, settings);
}

}  // namespace ember
