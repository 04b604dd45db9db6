#pragma once
// A backend that passes only the frames asked for on to the one it wraps. Headless runs draw
// offscreen just for their screenshots; drawing every frame of a long bot run in software GL
// would cost far more than the game itself.
#include <memory>

#include "engine/render/render_backend.h"

namespace ember::app {

class OnRequestBackend final : public RenderBackend {
 public:
  explicit OnRequestBackend(std::unique_ptr<RenderBackend> inner) : inner_(std::move(inner)) {}

  const char* name() const override { return inner_->name(); }
  /// Draws the frame only after requestDraw(), then waits for the next request.
  void drawFrame(const RenderFrame& frame) override;
  bool drawsFrames() const override { return drawNext_; }
  void sceneUnloading() override { inner_->sceneUnloading(); }

  void requestDraw() { drawNext_ = true; }

 private:
  std::unique_ptr<RenderBackend> inner_;
  bool drawNext_ = false;
};

}  // namespace ember::app
