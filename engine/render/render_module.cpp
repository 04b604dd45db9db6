#include "engine/render/render_module.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

namespace ember {

RenderModule::RenderModule(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

const RenderFrame& RenderModule::gather() {
  frame_.clear();
  frame_.screenSize = {Input::screenWidth(), Input::screenHeight()};
  if (Camera* cam = Camera::main()) {
    const int w = Input::screenWidth(), h = Input::screenHeight();
    frame_.camera = CameraView{cam->viewMatrix(), cam->projectionMatrix(static_cast<float>(w), static_cast<float>(h)),
                               cam->transform().position(), cam->clearColor, w, h};
  }
  World& world = Engine::current().world();
  for (Component* c : world.componentsOf<MeshRenderer>()) {
    auto* r = static_cast<MeshRenderer*>(c);
    if (!r || !r->isActiveAndEnabled() || r->gameObject().destroyPending()) continue;
    const Mesh* mesh = r->mesh().get();
    if (!mesh) continue;
    const std::span<const float> weights = r->drawnBlendWeights();
    const glm::mat4& toWorld = r->transform().localToWorldMatrix();
    for (size_t i = 0; i < r->materials().size(); ++i)
      frame_.draws.push_back({mesh, mesh->subMesh(i), toWorld, r->materials()[i].get(), weights, &r->gameObject(),
                              r->gameObject().layer()});
  }
  for (Component* c : world.componentsOf<Light>()) {
    auto* l = static_cast<Light*>(c);
    if (!l || !l->isActiveAndEnabled() || l->gameObject().destroyPending()) continue;
    frame_.lights.push_back({l->type, l->color * l->intensity, l->transform().position(),
                             glm::normalize(l->transform().forward()), l->range});
  }
  for (Component* c : world.componentsOf<ParticleSystem>()) {
    auto* p = static_cast<ParticleSystem*>(c);
    if (!p || !p->isActiveAndEnabled() || p->gameObject().destroyPending() || p->particleCount() == 0) continue;
    const Material* m = p->material ? p->material.get() : Material::defaultMaterial().get();
    frame_.particles.push_back({m, p->particles(), &p->gameObject()});
  }
  for (const OverlayPainter& paint : painters_) paint(frame_.overlay);
  return frame_;
}

void RenderModule::render() {
  if (backend_->drawsFrames()) backend_->drawFrame(gather());
}

}  // namespace ember
