#include "game/stations/coal.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"

namespace ember::game {

// The pool deactivates a new coal before its first frame, so the scale is taken as it is
// created: a coal reset before it was ever poured must come back whole, not at its last shrink.
void Coal::awake() {
  rb = gameObject().getComponent<Rigidbody>();
  startScale = transform().localScale();
}

void Coal::Reset() {
  if (Rigidbody* body = rb.get()) {
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
    body->isKinematic = false;
  }
  transform().setLocalPosition(glm::vec3(0.0f));
  transform().setLocalScale(startScale);
  gameObject().setActive(false);
}

float Coal::Reach() const {
  float reach = 0.0f;
  for (const Collider* c : gameObject().getComponentsInChildren<Collider>()) {
    const glm::vec3 scale = glm::abs(c->transform().lossyScale());
    const float largest = std::max({scale.x, scale.y, scale.z});
    float extent = 0.0f;
    if (const auto* box = dynamic_cast<const BoxCollider*>(c)) extent = glm::length(box->size * 0.5f) * largest;
    else if (const auto* sphere = dynamic_cast<const SphereCollider*>(c)) extent = sphere->radius * largest;
    else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(c))
      extent = std::max(capsule->radius, capsule->height * 0.5f) * largest;
    const glm::vec3 offset = c->transform().position() - transform().position();
    reach = std::max(reach, glm::length(offset) + glm::length(c->center) * largest + extent);
  }
  return reach;
}

void Coal::TooglePhysics(bool status) {
  if (Rigidbody* body = rb.get()) body->isKinematic = !status;
}

}  // namespace ember::game
