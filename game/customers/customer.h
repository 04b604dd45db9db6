#pragma once
// A customer who walks up with an order, holds the plate the player serves into, reaches for
// it once food lies near it, and acts out the verdict: a feedback line with an emoji, a turn
// back towards where it came from and a walk back. The customer line resets and sends it;
// deactivating its object is what ends the walk back.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/layer_mask.h"
#include "engine/scene/component.h"
#include "game/core/so_recepie.h"
#include "game/core/vocabulary.h"
#include "game/customers/customer_feedback.h"

namespace ember {
class Animator;
class Image;
class Text;
}  // namespace ember

namespace ember::game {

class Plate;

class Customer : public Component {
 public:
  /// World-space picture of the ordered dish.
  Ref<Image> recepieDisplay;
  /// World-space label with the wanted doneness.
  Ref<Text> recepieText;
  Ref<GameObject> emojiSpawnPoint;
  /// World-space label with the feedback line.
  Ref<Text> feedbackText;
  /// The emoji of the feedback shown now; owned by this customer, destroyed when hidden.
  Ref<GameObject> spawnedEmoji;
  /// Walking speed, units per second.
  float movementSpeed = 1.5f;
  /// Fraction of the remaining turn covered per second (times delta time, clamped to 1).
  float lookatSpeed = 10.0f;
  /// Radius around the plate within which a food collider makes the customer take it.
  float foodDetectionDistance = 0.7f;
  Ref<Plate> plate;
  LayerMask foodDetectionMask;
  /// Found on this customer's own object when it is created.
  Ref<Animator> customerAnimator;
  RecepieRef currentRecepie;
  PositionType targetPositionType = PositionType::none;
  /// The customer stands at the serving position.
  bool isCustomerOnFoodPosition = false;
  RoutineHandle moveRoutine;
  RoutineHandle rotateRoutine;
  /// World position at which the last walk began; the walk back heads here.
  glm::vec3 spawnPosition{0.0f};
  std::vector<CustomerFeedback> perfectFeedbacks;
  std::vector<CustomerFeedback> noMainFoodFeedback;
  std::vector<CustomerFeedback> rawMainFoodFeedback;
  std::vector<CustomerFeedback> wrongCookedMainFoodFeedback;
  std::vector<CustomerFeedback> missingSideFoodFeedback;
  std::vector<CustomerFeedback> wrongSideFoodFeedback;

  void awake() override;

  /// Stops the current walk and turn and starts a walk to the world point `position`.
  void MovePosition(glm::vec3 position, PositionType positionType);
  /// Back at `resetPosition` (local), idle, facing the kitchen, plate emptied. Leaves running
  /// routines alone: the caller deactivates the customer or sends it again right after.
  void Reset(glm::vec3 resetPosition);
  /// Shows the order's picture and doneness and hides any earlier feedback.
  void SetCustomerRecepie(RecepieRef recepie);
  /// The three-star reaction; the customer then turns and walks back.
  virtual void happyEnding(EndGameFeedback endFeedBack);
  /// Any other verdict, with the "Sad" animation; the customer then turns and walks back.
  virtual void sadEnding(EndGameFeedback endFeedBack);
  /// Hides the order and shows a line, picked at random from the verdict's list, with its emoji.
  void DisplayEndGameCustomerFeedback(EndGameFeedback endFeedBack);

 private:
  Routine MoveToPosition(glm::vec3 targetPosition);
  Routine LookAtDirection(glm::vec3 direction);
  Routine CheckDistanceBetweenPlateAndMeat();
  Routine startRotate(float startDelay);
  Routine startMove(float startDelay);

  void DisplayCustomerFeedback(const CustomerFeedback& selectedFeedback);
  void ToggleFeedbackObjects(bool visibilty);
  void ToggleOrderObjects(bool visibility);
  /// The verdict's list of lines; null for a value outside the six verdicts.
  const std::vector<CustomerFeedback>* feedbacksFor(EndGameFeedback endFeedBack) const;
  void setAnimatorBool(const char* name, bool value);
};

}  // namespace ember::game
