#include "game/customers/customer.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "game/kitchen/plate.h"

namespace ember::game {

void Customer::MovePosition(glm::vec3 position, PositionType positionType) {
  targetPositionType = positionType;
  spawnPosition = transform().position();
  stopRoutine(moveRoutine);
  moveRoutine = startRoutine(MoveToPosition(position));
}

Routine Customer::MoveToPosition(glm::vec3 targetPosition) {
  if (targetPositionType == PositionType::foodPosition) isCustomerOnFoodPosition = false;
  while (!math::positionsEqual(transform().localPosition(), targetPosition)) {
    transform().setLocalPosition(
        math::moveTowards(transform().localPosition(), targetPosition, movementSpeed * Time::deltaTime()));
    co_await nextFrame();
  }
  if (targetPositionType == PositionType::foodPosition) isCustomerOnFoodPosition = true;
}

void Customer::Reset(glm::vec3 resetPosition) {
  if (Plate* p = plate.get()) p->ClearPlate();
  transform().setLocalPosition(resetPosition);
  transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
  isCustomerOnFoodPosition = false;
}

void Customer::SetCustomerRecepie(RecepieRef recepie) { currentRecepie = std::move(recepie); }

void Customer::happyEnding(EndGameFeedback) { startRoutine(startMove(1.0f)); }

void Customer::sadEnding(EndGameFeedback) { startRoutine(startMove(1.0f)); }

// Glides back towards where the last walk began, slowing as it nears it; ends only when the
// customer line deactivates the customer.
Routine Customer::startMove(float startDelay) {
  co_await seconds(startDelay + 1.5f);
  for (;;) {
    const glm::vec3 position = transform().position();
    const float factor = std::clamp(Time::deltaTime() * movementSpeed / 5.0f, 0.0f, 1.0f);
    transform().setPosition(position + (spawnPosition - position) * factor);
    co_await endOfFrame();
  }
}

}  // namespace ember::game
