#include "game/stations/match.h"

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/transform.h"
#include "game/input/input_manager.h"
#include "game/stations/bezier_helper.h"

namespace ember::game {
namespace {

glm::vec3 localPointOf(const WayPoint& point) { return point.pointTransform->transform().localPosition(); }

}  // namespace

void Match::awake() {
  // Recorded in awake because MatchBox::start already calls Reset, which restores these values.
  initialPosition = transform().localPosition();
  Transform* parent = transform().parent();
  initialParent = parent ? &parent->gameObject() : nullptr;
}

void Match::update() {
  // A press that placed the last stick does not strike the match too.
  if (!Input::pointerHeld() || !isReadyToFire || InputManager::currentGestureSpent()) return;
  const glm::vec3 pointer = Input::pointerPosition3();
  // Readiness ends only with the strike: a press too low (at the bottom edge after a reset)
  // is remembered, and the next one higher up still strikes.
  const bool strikes = pointer.y - prevPos.y > 3.0f;
  prevPos = pointer;
  if (!strikes) return;
  isReadyToFire = false;
  InputManager::spendCurrentGesture();
  Audio::play("matchStrike");
  strike_ = startRoutine(MoveTargetPosition());
}

Routine Match::MoveTargetPosition() {
  float t = 0.0f;
  glm::vec3 start = matchBase->transform().localPosition();
  while (t < 1.0f) {
    CheckTimeForParticles(t);
    matchBase->transform().setLocalPosition(math::easeInOutBack(start, localPointOf(matchLightningPoint), t));
    t += Time::deltaTime();
    co_await nextFrame();
  }
  co_await seconds(0.1);
  t = 0.0f;
  // The last slide step used a t below 1, so the curve starts from the position really reached and
  // shows no jump.
  start = matchBase->transform().localPosition();
  while (t < 1.0f) {
    matchBase->transform().setLocalPosition(BezierHelper::GetQuadraticCurvePoint(
        t, start, localPointOf(matchCurveTopPoint), localPointOf(matchStartFirePoint)));
    // A moveSpeed of 2 makes the flight last 0.5 s, whereas the slide above takes 1 s.
    t += Time::deltaTime() * matchCurveTopPoint.moveSpeed;
    co_await nextFrame();
  }
  fireStarted = true;
}

void Match::CheckTimeForParticles(float t) {
  // The activeSelf tests let this run every frame yet switch each effect on once.
  if (t > 0.2f && !fireSparks->activeSelf()) fireSparks->setActive(true);
  if (t > 0.6f && !matchFire->activeSelf()) matchFire->setActive(true);
}

void Match::Reset() {
  // A strike still under way would carry the match off again.
  stopRoutine(strike_);
  GameObject* parent = initialParent.get();
  transform().setParent(parent ? &parent->transform() : nullptr, true);
  // Set after the reparenting, since a local position depends on the parent.
  transform().setLocalPosition(initialPosition);
  fireStarted = false;
  prevPos = glm::vec3(0.0f);
  matchBase->transform().setLocalPosition(localPointOf(matchStartPoint));
  fireSparks->setActive(false);
  matchFire->setActive(false);
}

}  // namespace ember::game
