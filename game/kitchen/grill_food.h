#pragma once
// A product that lies in a slot, is carried between slots by the pointer and cooks on the
// grill, one side at a time. Each frame it runs its input step first (press, hold, release),
// then its cooking step while it lies on a grill slot. It registers with the slot it is
// created under before its first frame; the code that creates it never writes the slot.
// Its helpers: food_carry (the pointer rays and the slot a carried food lands in),
// food_doneness (how a side cooks, the class of the food), food_shading (what cooking writes
// on the materials), FoodTurn (the roll that shows a turn over).
#include <string>

#include <glm/glm.hpp>

#include "engine/core/enum_names.h"
#include "engine/core/layer_mask.h"
#include "engine/scene/component.h"
#include "game/core/vocabulary.h"
#include "game/kitchen/food_turn.h"

namespace ember {
class Animator;
class BoxCollider;
class Camera;
class MeshRenderer;
}  // namespace ember

namespace ember::game {

class CookSlider;
class FoodPlacementPoint;

class GrillFood : public Component {
 public:
  enum class CookSide { front = 0, back = 1 };
  static constexpr auto cookSideNames =
      std::to_array<EnumName<CookSide>>({{CookSide::front, "front"}, {CookSide::back, "back"}});

  FoodCategory foodCategory = FoodCategory::none;
  FoodType foodType = FoodType::none;
  /// Transparent copy of the food shown at the target slot while carried; hidden when created.
  Ref<GameObject> transparentMeat;
  Ref<CookSlider> cookSlider;
  Ref<MeshRenderer> backRenderer;
  /// The band between the faces; shows the mean doneness of the two sides.
  Ref<MeshRenderer> midRenderer;
  Ref<MeshRenderer> frontRenderer;
  /// Bool parameters "PickUp", "DropFront", "DropBack".
  Ref<Animator> foodAnimator;
  /// Slot colliders found under the carried food.
  LayerMask detectionMask;
  /// Surfaces the carried food slides on.
  LayerMask movementAreaMask;
  /// Food colliders that the pick ray hits.
  LayerMask foodMask;
  /// Active while the food lies on the grill.
  Ref<GameObject> smokeParticle;
  CookStatus cookStatus = CookStatus::notCooked;
  /// Doneness per second gained by the cooking side.
  float cookSpeed = 1.0f;
  CookSide currentCookSide = CookSide::front;
  /// Held, or its drop pose still playing (0.5 s after the release).
  bool isPicked = false;
  /// The last press hit this food.
  bool isSelected = false;
  bool isOnGrill = false;
  std::string cookParameter = "_CookAmount";
  std::string grillLineParameter = "_GrillTexOpacity";
  std::string burnParameter = "BurnAmount";
  /// The slider's maximum only; the amounts stop at 1 whatever it holds.
  float maxCookAmount = 1.0f;
  /// 0 to 1.
  float frontCookAmount = 0.0f;
  /// 0 to 1.
  float backCookAmount = 0.0f;
  /// Taken from the food's own object when created.
  Ref<BoxCollider> foodCollider;
  /// The food reacts to the pointer each frame.
  bool isInputRunning = false;
  /// The slot the food belongs to; while carried, the slot it will land in.
  Ref<FoodPlacementPoint> currentPlacementPoint;
  /// The main camera when the food was created; pick rays start there.
  Ref<Camera> mainCam;
  /// The roll that shows a turn over; stopped when the food is lifted or dropped again.
  RoutineHandle turnRoutine;

  void awake() override;
  /// Takes the slot of the parent object, if it carries one.
  void start() override;
  /// The sizzle stops with the food.
  void onDisable() override;
  void update() override;

  void startInputSystem();
  void stopInputSystem();

  void Pickup();
  void Carry();
  void Drop();

  /// The appearance pop: 0.15 s of growth by 0.2 with overshoot, 0.15 s of linear return.
  /// The caller runs it (a fridge box runs it for the products it creates).
  Routine SmallScale();
  static glm::vec3 EaseOutBack(const glm::vec3& start, const glm::vec3& end, float value);

 private:
  std::string sizzleKey() const;
  void inputSystem();
  void cook();
  void SetCookStatus();
  void SetTransparentMeatPosition(FoodPlacementPoint& fpp);
  void DropOnCurrentSide();
  void DropOnReversedSide();
  Routine ChangePickStatusAfterAnimationPlay(float dropAnimationTime);
  /// Rolls the food's model over into its rest pose after a drop that turned it.
  Routine TurnInSight();
  /// What the turn rolls: the model holding the faces, or the whole food when it has none.
  Transform& turningModel();
  /// Stops a turn under way and puts the model back in its rest pose.
  void stopTurn();
  void setAnimatorBool(const char* name, bool value);

  FoodTurn turn_;
  /// The last carry step found the food over a taken board slot with no free one, the food not
  /// being on the board itself.
  bool overFullBoard_ = false;
};
static_assert(listsEveryValueInOrder(GrillFood::cookSideNames));

}  // namespace ember::game
