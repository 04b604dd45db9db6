#pragma once
// A product that lies in a slot, is carried between slots and cooks on the grill. This holds
// what the plate, the board and the judgement read, and the registration with its slot.
#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "game/core/vocabulary.h"

namespace ember::game {

class FoodPlacementPoint;

class GrillFood : public Component {
 public:
  FoodCategory foodCategory = FoodCategory::none;
  FoodType foodType = FoodType::none;
  CookStatus cookStatus = CookStatus::notCooked;
  /// The food reacts to touches each frame.
  bool isInputRunning = false;
  Ref<FoodPlacementPoint> currentPlacementPoint;

  /// Takes the slot of the parent object, if it carries one.
  void start() override;

  void startInputSystem();
  void stopInputSystem();

  /// The appearance pop: 0.15 s of growth by 0.2 with overshoot, 0.15 s of linear return.
  /// The caller runs it (a fridge box runs it for the products it creates).
  Routine SmallScale();
  static glm::vec3 EaseInBack(const glm::vec3& start, const glm::vec3& end, float value);
  static glm::vec3 EaseOutBack(const glm::vec3& start, const glm::vec3& end, float value);
};

}  // namespace ember::game
