#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/log.h"

namespace ember {
namespace {

PhysicsWorld* worldFor(const char* query) {
  PhysicsWorld* world = PhysicsWorld::current();
  if (!world)
    Log::error(std::string("Physics::") + query +
               ": the engine has no physics; call PhysicsWorld::install(engine) at start-up");
  return world;
}

float clampDistance(float maxDistance) { return std::min(maxDistance, Physics::kMaxRayDistance); }

}  // namespace

bool Physics::raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit) {
  PhysicsWorld* world = worldFor("raycast");
  return world && world->raycast(ray, clampDistance(maxDistance), mask, hit);
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                      RaycastHit& hit) {
  const float length = glm::length(direction);
  if (!(length > 0.0f)) {
    Log::error("Physics::raycast: the direction is zero; give the way the ray points");
    return false;
  }
  return raycast(Ray{origin, direction / length}, maxDistance, mask, hit);
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
  PhysicsWorld* world = worldFor("raycastAll");
  return world ? world->raycastAll(ray, clampDistance(maxDistance), mask) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::overlapSphere(const glm::vec3& center, float radius, LayerMask mask) {
  PhysicsWorld* world = worldFor("overlapSphere");
  if (!world) return {};
  if (radius < 0.0f) {
    Log::error("Physics::overlapSphere: radius " + std::to_string(radius) + " is negative; give a radius of 0 or more");
    return {};
  }
  return world->overlapSphere(center, radius, mask);
}

}  // namespace ember
