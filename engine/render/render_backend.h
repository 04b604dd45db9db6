#pragma once
// The drawing side of RenderModule. A backend receives the gathered frame and turns it into
// pixels (GL) or into nothing at all (NullBackend); it never walks the world itself, so the
// headless and the windowed runs see the same data.
#include "engine/render/render_frame.h"

namespace ember {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  /// Draws one frame; called in the render phase.
  virtual void drawFrame(const RenderFrame& frame) = 0;
  /// False for a backend that would do nothing with a frame: none is gathered for it.
  virtual bool drawsFrames() const { return true; }
  /// The world's objects are about to go (a scene load or shutdown): drop per-object caches.
  virtual void sceneUnloading() {}
};

}  // namespace ember
