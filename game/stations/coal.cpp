#include "game/stations/coal.h"

#include "engine/scene/game_object.h"

namespace ember::game {

void Coal::awake() { rb = gameObject().getComponent<Rigidbody>(); }

void Coal::start() { startScale = transform().localScale(); }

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

void Coal::TooglePhysics(bool status) {
  if (Rigidbody* body = rb.get()) body->isKinematic = !status;
}

}  // namespace ember::game
