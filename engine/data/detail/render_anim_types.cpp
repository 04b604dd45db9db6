#include "engine/data/detail/render_anim_types.h"

#include "engine/anim/animator.h"
#include "engine/data/controller_file.h"
#include "engine/data/material_file.h"
#include "engine/data/mesh_file.h"
#include "engine/data/registry.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace ember {
namespace {

/// Animation events call the void() methods that component types register.
Animator::EventMethod registeredMethod(GameObject& object, std::string_view method) {
  for (const auto& c : object.components()) {
    const Component& component = *c;
    const TypeInfo* info = Registry::instance().find(std::type_index(typeid(component)));
    if (!info) continue;
    if (auto call = info->findMethod(method))
      return [target = Ref<Component>(c.get()), call] {
        if (Component* live = target.get()) call(*live);
      };
  }
  return {};
}

}  // namespace

void registerRenderAndAnimTypes(Registry& registry) {
  registry.enumeration("LightType", lightTypeNames);
  registry.component<Light>("Light")
      .field("type", &Light::type)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .check([](const Light& light, Checker& checker) {
        if (!(light.intensity >= 0.0f)) checker.fail("intensity", "must be 0 or more");
        if (!(light.range > 0.0f)) checker.fail("range", "must be above 0");
      });
  registerMeshRecords(registry);
  registry.component<MeshRenderer>("MeshRenderer")
      .property("mesh", &MeshRenderer::setMesh)
      .property("materials", &MeshRenderer::setSharedMaterials);
  registry.component<SkinnedMeshRenderer>("SkinnedMeshRenderer")
      .base<MeshRenderer>()
      .property("blendShapeWeights", &SkinnedMeshRenderer::setBlendShapeWeights)
      .check([](const SkinnedMeshRenderer& r, Checker& checker) {
        const size_t shapes = static_cast<size_t>(r.blendShapeCount());
        if (r.blendShapeWeights().size() > shapes)
          checker.fail("blendShapeWeights", "has " + std::to_string(r.blendShapeWeights().size()) +
                                                " weights for the mesh's " + std::to_string(shapes) + " blend shapes");
      });

  registry.record<FloatRange>("FloatRange").field("min", &FloatRange::min).field("max", &FloatRange::max);
  registry.component<ParticleForceField>("ParticleForceField")
      .field("strength", &ParticleForceField::strength)
      .field("radius", &ParticleForceField::radius)
      .field("deadZone", &ParticleForceField::deadZone);
  registry.component<ParticleSystem>("ParticleSystem")
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("looping", &ParticleSystem::looping)
      .field("duration", &ParticleSystem::duration)
      .field("emissionRate", &ParticleSystem::emissionRate)
      .field("burstCount", &ParticleSystem::burstCount)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startColorMin", &ParticleSystem::startColorMin)
      .field("startColorMax", &ParticleSystem::startColorMax)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("coneAngle", &ParticleSystem::coneAngle)
      .field("shapeRadius", &ParticleSystem::shapeRadius)
      .field("randomSeed", &ParticleSystem::randomSeed)
      .field("forceFields", &ParticleSystem::forceFields)
      .field("material", &ParticleSystem::material)
      .check([](const ParticleSystem& p, Checker& checker) {
        if (!(p.emissionRate >= 0.0f)) checker.fail("emissionRate", "must be 0 or more");
        if (p.burstCount < 0) checker.fail("burstCount", "must be 0 or more");
        if (p.maxParticles < 1) checker.fail("maxParticles", "must be at least 1");
        if (!(p.startLifetime.min > 0.0f && p.startLifetime.max >= p.startLifetime.min))
          checker.fail("startLifetime", "must be above 0 with max >= min");
        if (!p.looping && !(p.duration > 0.0f)) checker.fail("duration", "must be above 0 when not looping");
      });

  Animator::setMethodLookup(registeredMethod);
  registry.component<Animator>("Animator")
      .field("speed", &Animator::speed)
      .property("controller", &Animator::setController)
      .check([](const Animator& animator, Checker& checker) {
        for (const std::string& method : animator.unresolvedEventMethods())
          checker.fail("controller", "animation event \"" + method +
                                         "\" names no registered method of a component on this object");
      });

  registry.assetChecker("anim", checkAnimFile);
  registry.assetChecker("materials", [](Assets& assets, const std::string& path, Faults& faults) {
    assets.load<MaterialFile>(path, faults);
  });
  registry.assetChecker("meshes", [](Assets& assets, const std::string& path, Faults& faults) {
    assets.load<MeshFile>(path, faults);
  });
}

}  // namespace ember
