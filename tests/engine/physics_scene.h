/*
 * Builds test scenes in layers: a placed object, then a collider on it, then a body, with run()
 * advancing the engine a tick at a time. References returned by the builders point to components
 * held by the scene's own engine, so they must not outlive it.
 */
#pragma once
// Builders for small physics scenes in tests.
#include <string>

#include "engine/loop/engine.h"
#include "engine/physics/physics.h"

namespace ember::test {

// engine must stay declared before physics, which is installed into it. A collider added with no
// physics world installed logs an error.
struct PhysicsScene {
  Engine engine{{.fixedDeltaTime = true}};
  PhysicsWorld& physics = PhysicsWorld::install(engine);

  GameObject& object(const std::string& name, const glm::vec3& position, int layer = 0) {
    GameObject& go = engine.world().createObject(name);
    go.transform().setPosition(position);
    go.setLayer(layer);
    return go;
  }
  BoxCollider& box(const std::string& name, const glm::vec3& position, const glm::vec3& size, int layer = 0) {
    auto& c = object(name, position, layer).addComponent<BoxCollider>();
    c.size = size;
    return c;
  }
  SphereCollider& sphere(const std::string& name, const glm::vec3& position, float radius, int layer = 0) {
    auto& c = object(name, position, layer).addComponent<SphereCollider>();
    c.radius = radius;
    return c;
  }
  /// A dynamic sphere of mass 1.
  Rigidbody& ball(const std::string& name, const glm::vec3& position, float radius, int layer = 0) {
    GameObject& go = sphere(name, position, radius, layer).gameObject();
    return go.addComponent<Rigidbody>();
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.tick();
  }
};

}  // namespace ember::test
