#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace ember {

Collider::Collider() = default;

Collider::~Collider() {
  if (physics_) physics_->colliderGone(*this);
}

void Collider::onEnable() {
  physics_ = PhysicsWorld::current();
  if (!physics_) {
    Log::error("Collider on '" + gameObject().path() +
               "': the engine has no physics; call PhysicsWorld::install(engine) at start-up");
    return;
  }
  physics_->colliderLive(*this);
}

void Collider::onDisable() {
  if (!physics_) return;
  physics_->colliderGone(*this);
  physics_ = nullptr;
}

}  // namespace ember
