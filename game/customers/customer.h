#pragma once
// A customer who walks up with an order, holds the plate the player serves into, and acts
// out the verdict. This holds the walk, the plate and the two endings.
#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "game/core/so_recepie.h"
#include "game/core/vocabulary.h"

namespace ember::game {

class Plate;

class Customer : public Component {
 public:
  /// Walking speed, units per second.
  float movementSpeed = 1.5f;
  Ref<Plate> plate;
  RecepieRef currentRecepie;
  PositionType targetPositionType = PositionType::none;
  /// The customer stands at the serving position.
  bool isCustomerOnFoodPosition = false;

  /// Starts a walk to the world point `position` of kind `positionType`.
  void MovePosition(glm::vec3 position, PositionType positionType);
  /// Back at `resetPosition`, plate emptied, not at the serving position.
  void Reset(glm::vec3 resetPosition);
  void SetCustomerRecepie(RecepieRef recepie);
  /// The three-star reaction; the customer then walks back.
  virtual void happyEnding(EndGameFeedback endFeedBack);
  /// Any other verdict; the customer then walks back.
  virtual void sadEnding(EndGameFeedback endFeedBack);

 private:
  Routine MoveToPosition(glm::vec3 targetPosition);
  Routine startMove(float startDelay);

  RoutineHandle moveRoutine;
  glm::vec3 spawnPosition{0.0f};
};

}  // namespace ember::game
