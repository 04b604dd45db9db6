/*
 * Reports the body to the physics world as it goes live or stops, and routes velocity calls.
 * Setters write straight to Bullet while a dynamic body is simulated there; otherwise they park
 * the value in a pending field. Getters prefer a parked value, so callers read back what they set.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace ember {

using physics_detail::toBt;
using physics_detail::toGlm;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // Null once onDisable has run, so a body already reported gone is not reported twice.
  if (physics_) physics_->bodyGone(*this);
}

void Rigidbody::onEnable() {
  physics_ = PhysicsWorld::current();
  if (!physics_) {
    Log::error("Rigidbody on '" + gameObject().path() +
               "': the engine has no physics; call PhysicsWorld::install(engine) at start-up");
    return;
  }
  physics_->bodyLive(*this);
}

void Rigidbody::onDisable() {
  if (!physics_) return;
  physics_->bodyGone(*this);
  physics_ = nullptr;
}

// A body awaiting a rebuild counts as absent, so setters park their values instead of writing to
// it.
bool Rigidbody::dynamicInWorld() const { return inWorld_ && !appliedKinematic_ && !rebuild_; }

glm::vec3 Rigidbody::velocity() const {
  if (pendingVelocity_) return *pendingVelocity_;
  return inWorld_ ? toGlm(body_->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(const glm::vec3& velocity) {
  if (!dynamicInWorld()) {
    pendingVelocity_ = velocity;
    return;
  }
  body_->setLinearVelocity(toBt(velocity));
  // Bullet does not wake a sleeping body when its velocity changes; without this it would stay
  // put.
  body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (pendingAngularVelocity_) return *pendingAngularVelocity_;
  return inWorld_ ? toGlm(body_->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setAngularVelocity(const glm::vec3& velocity) {
  if (!dynamicInWorld()) {
    pendingAngularVelocity_ = velocity;
    return;
  }
  body_->setAngularVelocity(toBt(velocity));
  body_->activate(true);
}

bool Rigidbody::isSleeping() const { return inWorld_ && !body_->isActive(); }

void Rigidbody::wakeUp() {
  if (inWorld_) body_->activate(true);
}

}  // namespace ember
