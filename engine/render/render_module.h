#pragma once
// The render phase: gathers a RenderFrame from the world and hands it to a backend.
// Gathered each frame, in creation order: the main camera (Camera::main()), every
// MeshRenderer / SkinnedMeshRenderer enabled on an active object that has a mesh (one draw
// per material slot), every enabled Light on an active object, and every ParticleSystem on
// an active object with live particles. Overlay painters (the UI) then add the frame's 2D
// overlay, in the order they were added. A backend that draws nothing this frame
// (RenderBackend::drawsFrames) is given no frame, and none is gathered.
#include <functional>
#include <memory>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/render/render_backend.h"

namespace ember {

class RenderModule final : public EngineModule {
 public:
  explicit RenderModule(std::unique_ptr<RenderBackend> backend);

  /// Appends overlay items for the current engine's world; called once per gathered frame.
  using OverlayPainter = std::function<void(std::vector<OverlayItem>& overlay)>;

  RenderBackend& backend() { return *backend_; }
  void addOverlayPainter(OverlayPainter painter) { painters_.push_back(std::move(painter)); }
  /// Gathers the frame of the current engine's world without drawing it.
  const RenderFrame& gather();

  void render() override;
  void sceneUnloading() override { backend_->sceneUnloading(); }

 private:
  std::unique_ptr<RenderBackend> backend_;
  std::vector<OverlayPainter> painters_;
  RenderFrame frame_;
};

}  // namespace ember
