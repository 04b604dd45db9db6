#include "game/stations/coal.h"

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

void Coal::TooglePhysics(bool status) {
  if (Rigidbody* body = rb.get()) body->isKinematic = !status;
}

}  // namespace ember::game
