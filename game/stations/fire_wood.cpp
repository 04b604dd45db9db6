#include "game/stations/fire_wood.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace ember::game {

void FireWood::awake() {
  Transform* body = transform().child(0);
  if (!body) {
    Log::error("FireWood " + gameObject().path() + ": give the stick its body as the first child");
    return;
  }
  woodBase = &body->gameObject();
  rb = body->gameObject().getComponent<Rigidbody>();
  woodCollider = body->gameObject().getComponent<Collider>();
  TogglePhysics(false);
  baseStartPosition = body->localPosition();
  baseStartEuler = body->localEulerAngles();
}

void FireWood::start() { woodPath = getComponent<PathSpline>(); }

void FireWood::TogglePhysics(bool status) {
  if (Rigidbody* body = rb.get()) body->isKinematic = !status;
  if (Collider* collider = woodCollider.get()) collider->setEnabled(status);
}

void FireWood::Pick() {
  t = kPickedAt;
  Audio::play("stick", 0.45f, 1.2f);
  if (!woodBase || !woodPath) return;
  // A time places the stick, a distance turns it: the two agree on a path one unit long.
  woodBase->transform().setPosition(woodPath->pointAtTime(kPickedAt, EndOfPathInstruction::Loop));
  woodBase->transform().setRotation(woodPath->rotationAtDistance(kPickedAt, EndOfPathInstruction::Loop));
}

void FireWood::MoveWood(float moveDelta) {
  t += moveSpeed * moveDelta * kPushFrameSeconds;
  if (!woodBase || !woodPath) return;
  Transform& base = woodBase->transform();
  base.setPosition(woodPath->pointAtDistance(t, endOfPathInstruction));
  base.setRotation(woodPath->rotationAtDistance(t, endOfPathInstruction));
  if (woodPath->closestTimeOnPath(base.position()) > kPlacedPast) {
    if (!isPlaced) Audio::play("stick");
    isPlaced = true;
    TogglePhysics(true);
  }
}

float FireWood::pushedShare() const {
  if (isPlaced) return 1.0f;
  if (!woodBase || !woodPath) return 0.0f;
  // The pushed distance, which only grows, against the distance at which it counts as placed.
  const float placedAt = kPlacedPast * woodPath->length();
  return placedAt > 0.0f ? std::clamp(t / placedAt, 0.0f, 1.0f) : 0.0f;
}

void FireWood::ReuseFirewood(float startDelay) { startRoutine(scaleDownFireWood(startDelay)); }

Routine FireWood::scaleDownFireWood(float startDelay) {
  co_await seconds(startDelay);
  if (!woodBase) co_return;
  Transform& base = woodBase->transform();
  TogglePhysics(false);
  float s = 1.0f;
  while (s > 0.0f) {
    base.setLocalScale(glm::vec3(s));
    s -= 5.0f * Time::deltaTime();
    co_await nextFrame();
  }
  base.setLocalPosition(baseStartPosition);
  base.setLocalEulerAngles(baseStartEuler);
  // Grows back to just below 1: the last value below 1 is the last one written.
  while (s < 1.0f) {
    base.setLocalScale(glm::vec3(s));
    s += 5.0f * Time::deltaTime();
    co_await nextFrame();
  }
  Reset();
}

void FireWood::Reset() {
  TogglePhysics(false);
  if (woodBase) {
    woodBase->transform().setLocalPosition(baseStartPosition);
    woodBase->transform().setLocalEulerAngles(baseStartEuler);
  }
  t = 0.0f;
  isPlaced = false;
}

}  // namespace ember::game
