/*
 * Rolls a food's model through half a turn, frame by frame, into a stored rest pose. keepRest has
 * to run before roll or putAtRest, or the model ends at the default identity pose. A roll carries
 * its own copy of the pose, so a later keepRest does not redirect it, but it holds the model by
 * reference.
 */
#include "game/kitchen/food_turn.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"

namespace ember::game {

namespace {
/// The turn over: seconds, and how high the food rises while it rolls.
constexpr float kTurnTime = 0.35f;
constexpr float kTurnRise = 0.08f;
}  // namespace

Transform& FoodTurn::model(Transform& food, const MeshRenderer* frontFace) {
  if (frontFace)
    if (Transform* parent = frontFace->transform().parent(); parent && parent->parent() == &food) return *parent;
  return food;
}

void FoodTurn::keepRest(const Transform& model) {
  restRotation_ = model.localRotation();
  restPosition_ = model.localPosition();
}

void FoodTurn::putAtRest(Transform& model) const {
  model.setLocalRotation(restRotation_);
  model.setLocalPosition(restPosition_);
}

Routine FoodTurn::roll(Transform& model) const { return rollInto(model, restRotation_, restPosition_); }

Routine FoodTurn::rollInto(Transform& model, glm::quat rest, glm::vec3 restPosition) {
  // Starts one frame in; a frame of 0.35 s or more skips straight to rest.
  for (float t = Time::deltaTime() / kTurnTime; t < 1.0f; t += Time::deltaTime() / kTurnTime) {
    const float eased = t * t * (3.0f - 2.0f * t);
    // Halfway, eased is 0.5: the model is 90 degrees short of rest and at its full rise of 0.08.
    model.setLocalRotation(rest * glm::angleAxis(glm::radians(-180.0f * (1.0f - eased)), glm::vec3(0, 0, 1)));
    model.setLocalPosition(restPosition + glm::vec3(0.0f, kTurnRise * std::sin(glm::pi<float>() * t), 0.0f));
    co_await nextFrame();
  }
  model.setLocalRotation(rest);
  model.setLocalPosition(restPosition);
}

}  // namespace ember::game
