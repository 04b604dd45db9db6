#pragma once
// The render phase: gathers a RenderFrame from the world and hands it to a backend.
// Gathered each frame, in creation order: the main camera (Camera::main()), every
// MeshRenderer / SkinnedMeshRenderer enabled on an active object that has a mesh (one draw
// per material slot), every enabled Light on an active object, and every ParticleSystem on
// an active object with live particles.
#include <memory>

#include "engine/loop/engine.h"
#include "engine/render/render_backend.h"

namespace ember {

class RenderModule final : public EngineModule {
 public:
  explicit RenderModule(std::unique_ptr<RenderBackend> backend);

  RenderBackend& backend() { return *backend_; }
  /// Gathers the frame of the current engine's world without drawing it.
  const RenderFrame& gather();

  void render() override;
  void sceneUnloading() override { backend_->sceneUnloading(); }

 private:
  std::unique_ptr<RenderBackend> backend_;
  RenderFrame frame_;
};

}  // namespace ember
