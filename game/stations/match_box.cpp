/*
 * Slides the box in and out with one shared easing routine and controls the match in between:
 * arrival makes it ready, departure withdraws that and detaches it. start resets first, then
 * records the resting position that MoveOutScene later aims for.
 */
#include "game/stations/match_box.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/transform.h"
#include "game/stations/match.h"

namespace ember::game {

void MatchBox::start() {
  Reset();
  firstPos = matchBoxBase->transform().localPosition();
}

void MatchBox::MoveInScene(std::function<void()> callback) {
  stopRoutine(move_);
  const glm::vec3 target = matchBoxTargetPoint.pointTransform->transform().localPosition();
  move_ = startRoutine(MoveTargetPosition(target, [this, callback = std::move(callback)](bool) {
    match->isReadyToFire = true;
    if (callback) callback();
  }));
}

void MatchBox::MoveOutScene() {
  match->isReadyToFire = false;
  // Detached before the box starts moving, or a match parented below the box would travel with it.
  match->transform().setParent(transform().parent(), true);
  stopRoutine(move_);
  move_ = startRoutine(MoveTargetPosition(firstPos, [](bool) {}));
}

void MatchBox::Reset() {
  // Stopping a slide in progress also drops its completion, so the match is not made ready after
  // the reset.
  stopRoutine(move_);
  matchBoxBase->transform().setLocalPosition(matchBoxStartPoint.pointTransform->transform().localPosition());
  match->Reset();
}

bool MatchBox::IsMatchStartedFire() const { return match->fireStarted; }

Routine MatchBox::MoveTargetPosition(glm::vec3 localPosition, std::function<void(bool)> isMoved) {
  float t = 0.0f;
  const glm::vec3 start = matchBoxBase->transform().localPosition();
  while (t < 1.0f) {
    matchBoxBase->transform().setLocalPosition(math::easeOutBack(start, localPosition, t));
    t += Time::deltaTime() * matchBoxTargetPoint.moveSpeed;
    co_await nextFrame();
  }
  isMoved(true);
}

}  // namespace ember::game
