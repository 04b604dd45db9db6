#pragma once
// One drawer of the fridge: products of one kind in its slots, a lock bought off with money,
// and a slide between its resting place in the fridge and the fridge's presentation point.
// The box never moves products itself; the products drag themselves between slots. It only
// switches their input on while it stands unlocked in front, and creates new ones on a refill.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/prefab_ref.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/component.h"
#include "game/core/vocabulary.h"

namespace ember::game {

class FoodPlacementPoint;
class GrillFood;

class FridgeBox : public Component {
 public:
  /// The box's name in the player's list of unlocked boxes.
  std::string fridgeBoxID;
  int32_t unlockCost = 0;
  int32_t refillCost = 0;
  bool isLocked = true;
  /// Shown while the box is locked.
  Ref<GameObject> lockObject;
  /// What a refill creates; its GrillFood's kind is the box's kind.
  PrefabRef<GrillFood> productTemplate;
  std::vector<Ref<FoodPlacementPoint>> fppList;
  /// Hit by the fridge's tap ray; taken from the box's own object before its first frame.
  Ref<BoxCollider> boxCollider;
  /// Local position and world rotation before the first frame: the resting pose in the fridge.
  glm::vec3 startPosition{0.0f};
  glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};

  void start() override;

  /// Slides to `target`, a point under the same parent as the box; stops a return in
  /// progress. On arrival an unlocked box switches its products' input on.
  void MoveToTargetPoint(const Ref<GameObject>& target);
  /// Collider and products' input off, then slides back to the resting pose; stops a forward
  /// move in progress. The collider comes back on when the box is home.
  void GoBack();
  /// The kind of the product template, whatever the box holds now: the foodType its root
  /// GrillFood authors, read from the prefab without building a product.
  FoodType FridgeBoxFoodType() const;
  void EnableFoodInputListeners();
  void DisableFoodInputListeners();
  /// Occupied slots, whatever kind of food lies in them.
  int32_t GetProductCount() const;
  /// Clears the lock and hides the lock object.
  void UnlockBox();
  /// Starts creating a product in each empty slot, one every 0.1 s; returns at once.
  void FillBox();
  /// Sets the lock flag only; the lock object is left as it is.
  void SetLockStatus(bool status);
  void ToggleColliderStatus(bool status);

 private:
  Routine moveForward(glm::vec3 targetPosition, glm::quat targetRotation);
  Routine moveBack();
  /// One step of the approach move toward a local position and a world rotation.
  void approachStep(const glm::vec3& targetPosition, const glm::quat& targetRotation, float t);
  Routine fill();

  RoutineHandle forwardMove;
  RoutineHandle returnMove;
};

}  // namespace ember::game
