#include "game/customers/customer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/kitchen/plate.h"

namespace ember::game {

namespace {

constexpr float kFoodCheckInterval = 0.5f;
const glm::vec3 kServingFacing{0.0f, 0.0f, -1.0f};

}  // namespace

void Customer::awake() { customerAnimator = getComponent<Animator>(); }

void Customer::setAnimatorBool(const char* name, bool value) {
  if (Animator* animator = customerAnimator.get()) animator->setBool(name, value);
}

void Customer::MovePosition(glm::vec3 position, PositionType positionType) {
  targetPositionType = positionType;
  spawnPosition = transform().position();
  stopRoutine(moveRoutine);
  stopRoutine(rotateRoutine);
  moveRoutine = startRoutine(MoveToPosition(position));
}

Routine Customer::MoveToPosition(glm::vec3 targetPosition) {
  setAnimatorBool("Walk", true);
  if (targetPositionType == PositionType::foodPosition) {
    isCustomerOnFoodPosition = false;
    transform().lookAt(targetPosition);
  } else if (targetPositionType == PositionType::outofScenePosition) {
    Log::debug("Customer will look outof scene posiiton now.");
    rotateRoutine = startRoutine(LookAtDirection(targetPosition - transform().position()));
  }
  while (!math::positionsEqual(transform().localPosition(), targetPosition)) {
    transform().setLocalPosition(
        math::moveTowards(transform().localPosition(), targetPosition, movementSpeed * Time::deltaTime()));
    co_await nextFrame();
  }
  setAnimatorBool("Walk", false);
  if (targetPositionType == PositionType::outofScenePosition) {
    Log::debug("Out of scene position reached.");
  } else if (targetPositionType == PositionType::foodPosition) {
    isCustomerOnFoodPosition = true;
    rotateRoutine = startRoutine(LookAtDirection(kServingFacing));
    startRoutine(CheckDistanceBetweenPlateAndMeat());
  }
}

// Each frame covers lookatSpeed * dt of the remaining angle, so the turn slows as it closes.
// Near the goal the dot of two unit rotations may round to just above 1, or the step may no
// longer move the rotation at all while the dot reads just below 1; both mean the rotations
// are equal within single precision, and the turn ends.
Routine Customer::LookAtDirection(glm::vec3 direction) {
  const glm::quat goal = math::lookRotation(direction);
  for (;;) {
    const glm::quat current = transform().rotation();
    if (std::abs(glm::dot(current, goal)) >= 1.0f) co_return;
    const float factor = std::clamp(lookatSpeed * Time::deltaTime(), 0.0f, 1.0f);
    transform().setRotation(math::slerp(current, goal, factor));
    if (factor > 0.0f && transform().rotation() == current) co_return;
    co_await nextFrame();
  }
}

Routine Customer::CheckDistanceBetweenPlateAndMeat() {
  for (;;) {
    const Plate* held = plate.get();
    if (!held) {
      Log::error("Customer '" + gameObject().path() + "': no plate to watch for food; set its plate");
      co_return;
    }
    if (!Physics::overlapSphere(held->transform().position(), foodDetectionDistance, foodDetectionMask).empty()) {
      setAnimatorBool("TakeMeat", true);
      co_return;
    }
    co_await seconds(kFoodCheckInterval);
  }
}

void Customer::SetCustomerRecepie(RecepieRef recepie) {
  ToggleOrderObjects(true);
  ToggleFeedbackObjects(false);
  currentRecepie = std::move(recepie);
  if (!currentRecepie) {
    Log::error("Customer '" + gameObject().path() + "': SetCustomerRecepie without an order; pass the level's SO_Recepie");
    return;
  }
  if (Image* display = recepieDisplay.get()) display->sprite = currentRecepie->recepieImage;
  Text* label = recepieText.get();
  if (!label) return;
  switch (currentRecepie->foodCookStatus) {
    case CookStatus::notCooked: label->text = "Not Cooked Please !"; break;
    case CookStatus::rare: label->text = "Rare Please !"; break;
    case CookStatus::medium: label->text = "Medium Please !"; break;
    case CookStatus::wellDone: label->text = "Welldone Please !"; break;
  }
}

void Customer::Reset(glm::vec3 resetPosition) {
  if (Plate* held = plate.get()) held->ClearPlate();
  setAnimatorBool("Walk", false);
  setAnimatorBool("TakeMeat", false);
  setAnimatorBool("Sad", false);
  setAnimatorBool("Happy", false);
  if (Animator* animator = customerAnimator.get()) animator->play("Idle");
  transform().setLocalPosition(resetPosition);
  transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
  isCustomerOnFoodPosition = false;
}

void Customer::ToggleOrderObjects(bool visibility) {
  if (Image* display = recepieDisplay.get()) display->gameObject().setActive(visibility);
  if (Text* label = recepieText.get()) label->gameObject().setActive(visibility);
}

void Customer::ToggleFeedbackObjects(bool visibilty) {
  if (!visibilty) {
    if (GameObject* emoji = spawnedEmoji.get()) destroy(*emoji);
    spawnedEmoji.reset();
  }
  if (Text* label = feedbackText.get()) label->gameObject().setActive(visibilty);
}

const std::vector<CustomerFeedback>* Customer::feedbacksFor(EndGameFeedback endFeedBack) const {
  switch (endFeedBack) {
    case EndGameFeedback::none: return &perfectFeedbacks;
    case EndGameFeedback::noMainFood: return &noMainFoodFeedback;
    case EndGameFeedback::notCookedMainFood: return &rawMainFoodFeedback;
    case EndGameFeedback::wrongCookedMainFood: return &wrongCookedMainFoodFeedback;
    case EndGameFeedback::missingSideFood: return &missingSideFoodFeedback;
    case EndGameFeedback::wrongCookedFood: return &wrongSideFoodFeedback;
  }
  return nullptr;
}

void Customer::DisplayEndGameCustomerFeedback(EndGameFeedback endFeedBack) {
  ToggleOrderObjects(false);
  ToggleFeedbackObjects(true);
  const std::vector<CustomerFeedback>* feedbacks = feedbacksFor(endFeedBack);
  if (!feedbacks) return;
  if (feedbacks->empty()) {
    Log::error("Customer '" + gameObject().path() + "': no feedback line for verdict " +
               std::string(valueName(endFeedBack)) + "; author at least one in each feedback list");
    return;
  }
  const int index = Random::range(0, static_cast<int>(feedbacks->size()));
  DisplayCustomerFeedback((*feedbacks)[static_cast<size_t>(index)]);
}

void Customer::DisplayCustomerFeedback(const CustomerFeedback& selectedFeedback) {
  GameObject* spawnPoint = emojiSpawnPoint.get();
  spawnedEmoji = selectedFeedback.emoji.instantiate(spawnPoint ? &spawnPoint->transform() : nullptr);
  if (Text* label = feedbackText.get()) label->text = selectedFeedback.text;
}

void Customer::happyEnding(EndGameFeedback endFeedBack) {
  DisplayEndGameCustomerFeedback(endFeedBack);
  // The cheer is ours: the controller plays it and ends at rest before the turn away.
  setAnimatorBool("Happy", true);
  Audio::play("happy");
  startRoutine(startRotate(1.0f));
  startRoutine(startMove(1.0f));
}

void Customer::sadEnding(EndGameFeedback endFeedBack) {
  DisplayEndGameCustomerFeedback(endFeedBack);
  setAnimatorBool("Sad", true);
  Audio::play("sad");
  startRoutine(startRotate(1.0f));
  startRoutine(startMove(1.0f));
}

// Turns back towards where the last walk began: the aim point slides from the current forward
// (taken as a point) to spawnPosition, reaching it after 2 / lookatSpeed seconds.
Routine Customer::startRotate(float startDelay) {
  co_await seconds(startDelay);
  co_await seconds(1.0f);
  const float duration = 2.0f;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    const float t = std::clamp(elapsed * lookatSpeed * 0.5f, 0.0f, 1.0f);
    const glm::vec3 forward = transform().forward();
    transform().lookAt(forward + (spawnPosition - forward) * t);
    elapsed += Time::deltaTime();
    co_await endOfFrame();
  }
}

// Glides back towards where the last walk began, slowing as it nears it; ends only when the
// customer line deactivates the customer.
Routine Customer::startMove(float startDelay) {
  co_await seconds(startDelay);
  co_await seconds(1.5f);
  setAnimatorBool("Walk", true);
  for (;;) {
    const glm::vec3 position = transform().position();
    const float factor = std::clamp(Time::deltaTime() * movementSpeed / 5.0f, 0.0f, 1.0f);
    transform().setPosition(position + (spawnPosition - position) * factor);
    co_await endOfFrame();
  }
}

}  // namespace ember::game
