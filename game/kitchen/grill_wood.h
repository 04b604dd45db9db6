#pragma once
// The wooden board that carries products between the fridge and the grill. One live board,
// reached through `instance`; a second one destroys its own object.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "game/core/vocabulary.h"

namespace ember::game {

class FoodPlacementPoint;

class GrillWood : public Component {
 public:
  /// The world pose the board takes in front of the fridge.
  Ref<GameObject> productPickPoint;
  std::vector<Ref<FoodPlacementPoint>> foodPlacementPoints;

  static Ref<GrillWood> instance;

  /// A world-space note saying the board is full, shown for a moment where a product was let go.
  Ref<GameObject> fullNote;
  float fullNoteSeconds = 1.6f;

  void awake() override;
  void start() override;

  /// True when no board slot holds a food (by the slots' isEmpty flags).
  bool CheckIfWoodEmpty();
  void EnableInputsOnFoods();
  void DisableInputsOnFoods();
  /// Starts the move to the fridge; returns at once.
  void MoveToProductPickPoint();
  /// Starts the return to the resting pose after `delay` seconds; returns at once.
  void MoveToGrillPoint(float delay);
  /// Empties every slot, destroying the foods on the board.
  void RemoveFoodsOnWood();
  /// The kind of every food on the board, in slot order, repeats kept.
  std::vector<FoodType> GetFoodsOnWood() const;
  /// The board's second slot, where the starting food of the first play lies.
  FoodPlacementPoint* GetStartingPlacementPoint() const;
  /// Shows the full note at `at` (world) for fullNoteSeconds; a second call starts it afresh.
  void showBoardFull(const glm::vec3& at);

 private:
  Routine moveToPose(float delay, glm::vec3 targetPosition, glm::quat targetRotation);
  Routine hideFullNote();

  bool isGrillWoodEmpty = false;
  glm::vec3 startPosition{0.0f};
  glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
  RoutineHandle fullNoteRoutine_;
};

}  // namespace ember::game
