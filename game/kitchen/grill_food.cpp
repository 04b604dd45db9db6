/*
 * Runs one food from its slot through pick-up, carrying and dropping to cooking. Each press, hold
 * and release goes to Pickup, Carry and Drop, which pass the food on through isSelected, isPicked
 * and currentPlacementPoint. Carry claims the slot while the food is still in the air, so Drop
 * only has to settle it there and act on the slot's surface. A grill slot sets isOnGrill, and from
 * then on update cooks the side named by currentCookSide until the next pick-up. The slot's food
 * and isEmpty must change together with currentPlacementPoint, since both sides describe the same
 * placement.
 */
#include "game/kitchen/grill_food.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "game/audio/game_sounds.h"
#include "game/kitchen/cook_slider.h"
#include "game/kitchen/food_carry.h"
#include "game/kitchen/food_doneness.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/food_shading.h"
#include "game/kitchen/grill_wood.h"

namespace ember::game {

namespace {

constexpr float kDropAnimationTime = 0.5f;

void setActiveIfSet(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->setActive(active);
}

}  // namespace

// The model's rest pose is recorded here, before any roll can start, because stopTurn later
// returns a separate model to it.
void GrillFood::awake() {
  foodCollider = getComponent<BoxCollider>();
  if (CookSlider* slider = cookSlider.get()) slider->SetMaxValue(maxCookAmount);
  mainCam = Camera::main();
  setActiveIfSet(transparentMeat, false);
  turn_.keepRest(turningModel());
}

// Without a parent that carries a slot, the food stays unregistered and currentPlacementPoint is
// left as it was.
void GrillFood::start() {
  Transform* parent = transform().parent();
  if (!parent) return;
  auto* slot = parent->gameObject().getComponent<FoodPlacementPoint>();
  if (!slot) return;
  currentPlacementPoint = slot;
  slot->food = this;
  slot->isEmpty = false;
}

// Input first, so that a pick-up stops this frame's cooking and a drop onto the grill
// cooks at once.
void GrillFood::update() {
  if (isInputRunning) inputSystem();
  if (!isOnGrill) return;
  cook();
  Audio::loop("sizzle", sizzleKey());
}

void GrillFood::onDisable() { Audio::stopLoop(sizzleKey()); }

// The object's index is part of the key, so lifting or disabling one food stops its own loop and
// not that of its neighbour on the grill.
std::string GrillFood::sizzleKey() const { return "sizzle/" + std::to_string(id().index); }

// The order matters when one frame reports both press and release: the food is lifted, carried and
// dropped in that same frame.
void GrillFood::inputSystem() {
  if (Input::pointerDown()) Pickup();
  if (Input::pointerHeld()) Carry();
  if (Input::pointerUp()) Drop();
}

void GrillFood::cook() {
  CookSlider* slider = cookSlider.get();
  if (slider && !slider->gameObject().activeSelf()) slider->gameObject().setActive(true);
  GameObject* smoke = smokeParticle.get();
  if (smoke && !smoke->activeSelf()) smoke->setActive(true);

  // The mid band shows the mean as it stood before this frame's gain.
  if (MeshRenderer* mid = midRenderer.get())
    food_shading::showMean(*mid, cookParameter, (frontCookAmount + backCookAmount) * 0.5f);

  // A reference, so the gain is written straight into the member of the side being cooked; the
  // other side keeps its amount. With front at 0.4 and back at 0.2, the mid band above shows 0.3
  // and only one of the two then grows.
  const bool front = currentCookSide == CookSide::front;
  float& amount = front ? frontCookAmount : backCookAmount;
  amount = food_doneness::cooked(amount, cookSpeed, Time::deltaTime());
  if (MeshRenderer* side = (front ? frontRenderer : backRenderer).get())
    food_shading::showSide(*side, cookParameter, grillLineParameter, burnParameter, amount);
  if (slider) slider->SetCurrentValue(amount);
  SetCookStatus();
}

// The present status goes in along with both amounts, so the new class may depend on the one
// before.
void GrillFood::SetCookStatus() { cookStatus = food_doneness::classify(frontCookAmount, backCookAmount, cookStatus); }

void GrillFood::startInputSystem() {
  if (BoxCollider* collider = foodCollider.get()) collider->setEnabled(true);
  isInputRunning = true;
}

void GrillFood::stopInputSystem() {
  if (BoxCollider* collider = foodCollider.get()) collider->setEnabled(false);
  isInputRunning = false;
}

// Every food with input running casts on each press; only the food whose collider the ray
// reaches first becomes selected.
void GrillFood::Pickup() {
  RaycastHit hit;
  if (food_carry::castPointerRay(mainCam.get(), foodMask, 0.0f, hit) && hit.transform == &transform()) isSelected = true;
  // A food still marked as picked skips the lifting steps below, as does one that the press did
  // not select.
  if (isPicked || !isSelected) return;
  stopTurn();

  if (FoodPlacementPoint* slot = currentPlacementPoint.get()) SetTransparentMeatPosition(*slot);
  // Only the heading is kept; tilt about x and z is cleared, so the food is carried level.
  transform().setEulerAngles({0.0f, transform().eulerAngles().y, 0.0f});
  isPicked = true;
  // Cleared during the input step, which is why update returns before cook in this same frame and
  // does not restart the sizzle stopped below.
  isOnGrill = false;
  Audio::stopLoop(sizzleKey());
  setActiveIfSet(smokeParticle, false);
  setActiveIfSet(transparentMeat, true);
  if (CookSlider* slider = cookSlider.get()) slider->gameObject().setActive(false);
  setAnimatorBool("PickUp", true);
  setAnimatorBool("DropBack", false);
  setAnimatorBool("DropFront", false);
}

void GrillFood::Carry() {
  if (!isPicked || !isSelected) return;
  stopTurn();
  RaycastHit surfaceHit;
  if (food_carry::castPointerRay(mainCam.get(), movementAreaMask, food_carry::kPointerLift, surfaceHit))
    transform().setPosition(surfaceHit.point);

  // Searched from the position just set above, so the slot matches where the food is now. With no
  // slot found, the food keeps the one it had and still has a place to land.
  const food_carry::Landing landing =
      food_carry::landingSlot(transform().position(), currentPlacementPoint.get(), detectionMask, foodType);
  overFullBoard_ = landing.overFullBoard;
  FoodPlacementPoint* slot = landing.slot;
  if (!slot) return;

  // The old slot is released before the new one is claimed. Should both be the same slot, it still
  // ends up occupied; the reverse order would leave it marked empty with the food in it.
  if (FoodPlacementPoint* previous = currentPlacementPoint.get()) {
    previous->food.reset();
    previous->isEmpty = true;
  }
  currentPlacementPoint = slot;
  slot->food = this;
  slot->isEmpty = false;
  SetTransparentMeatPosition(*slot);
  // Drop zeroes the local position, which centres the food on its slot only because the slot is
  // the parent by then.
  transform().setParent(&slot->transform(), true);
}

void GrillFood::Drop() {
  if (!isPicked) return;
  isSelected = false;
  // Let go over a board with no free slot: it goes back where it came from, and the board says why.
  if (overFullBoard_)
    if (GrillWood* board = GrillWood::instance.get()) board->showBoardFull(transform().position());
  // Cleared once reported, so a later drop does not repeat the message unless a new carry step
  // sets it again.
  overFullBoard_ = false;
  stopTurn();
  // While carried, the copy hangs under the target slot; it returns to the food here so that it
  // moves along with it again.
  if (GameObject* copy = transparentMeat.get()) {
    copy->setActive(false);
    copy->transform().setParent(&transform(), true);
    copy->transform().setLocalPosition(glm::vec3(0.0f));
  }

  if (FoodPlacementPoint* slot = currentPlacementPoint.get()) {
    transform().setLocalPosition(glm::vec3(0.0f));
    if (GameObject* guide = slot->foodRotationGuide.get()) transform().setLocalRotation(guide->transform().localRotation());
    Audio::play(GameSounds::dropOnto(slot->surface));
    switch (slot->surface) {
      case PlacementSurface::none: Log::error("Please set drop surface of placement point."); break;
      case PlacementSurface::wood: DropOnCurrentSide(); break;
      case PlacementSurface::grill:
        isOnGrill = true;
        // Must come before the next cook step, because it picks the side that will cook. A food
        // starting on front turns to back at its first grill drop, so backCookAmount grows first;
        // lifting it and dropping it on a grill slot again cooks the front.
        DropOnReversedSide();
        // A food without a model of its own rolls itself: its rest pose is where it now lies.
        if (Transform& model = turningModel(); &model == &transform()) turn_.keepRest(model);
        turnRoutine = startRoutine(TurnInSight());
        break;
      case PlacementSurface::plate:
        // Served: no more input, but the collider stays and still blocks pick rays.
        isInputRunning = false;
        switch (cookStatus) {
          case CookStatus::notCooked: Log::debug("Not cooked food."); break;
          case CookStatus::rare: Log::debug("Rare cooked food."); break;
          case CookStatus::medium: Log::debug("Medium cooked food."); break;
          case CookStatus::wellDone: Log::debug("Well done cooked food."); break;
        }
        DropOnCurrentSide();
        break;
      case PlacementSurface::fridgeBox: DropOnCurrentSide(); break;
    }
  }
  // isPicked stays true for another 0.5 s, which leaves the drop pose time to play before the food
  // counts as put down.
  startRoutine(ChangePickStatusAfterAnimationPlay(kDropAnimationTime));
}

// Parents the copy to the slot and zeroes its local position, so it marks the landing place while
// the food itself follows the pointer. Without a rotation guide the copy's rotation is not set
// here.
void GrillFood::SetTransparentMeatPosition(FoodPlacementPoint& fpp) {
  GameObject* copy = transparentMeat.get();
  if (!copy) return;
  copy->transform().setParent(&fpp.transform(), true);
  copy->transform().setLocalPosition(glm::vec3(0.0f));
  if (GameObject* guide = fpp.foodRotationGuide.get())
    copy->transform().setLocalEulerAngles(guide->transform().localEulerAngles());
}

void GrillFood::DropOnReversedSide() {
  if (currentCookSide == CookSide::back) {
    currentCookSide = CookSide::front;
    setAnimatorBool("DropFront", true);
  } else {
    currentCookSide = CookSide::back;
    setAnimatorBool("DropBack", true);
  }
  setAnimatorBool("PickUp", false);
}

// Leaves currentCookSide alone, so passing over wood, a plate or a fridge box does not affect
// which side the next grill drop cooks.
void GrillFood::DropOnCurrentSide() {
  if (currentCookSide == CookSide::front)
    setAnimatorBool("DropFront", true);
  else
    setAnimatorBool("DropBack", true);
  setAnimatorBool("PickUp", false);
}

Routine GrillFood::TurnInSight() { return turn_.roll(turningModel()); }

Transform& GrillFood::turningModel() { return FoodTurn::model(transform(), frontRenderer.get()); }

void GrillFood::stopTurn() {
  // Carry calls this every frame; the handle cleared below makes the repeated calls return here.
  if (!turnRoutine) return;
  stopRoutine(turnRoutine);
  turnRoutine = {};
  // A food that rolls itself is left as it is, since its transform is also what the pointer moves;
  // restoring a rest pose would pull it out of the player's hand.
  if (Transform& model = turningModel(); &model != &transform()) turn_.putAtRest(model);
}

Routine GrillFood::ChangePickStatusAfterAnimationPlay(float dropAnimationTime) {
  co_await seconds(dropAnimationTime);
  isPicked = false;
}

void GrillFood::setAnimatorBool(const char* name, bool value) {
  if (Animator* animator = foodAnimator.get()) animator->setBool(name, value);
}

// Growth is added to each axis, not multiplied: scale 1 peaks around 1.2 and scale 0.5 around 0.7,
// apart from the overshoot. Clamping t to 1 makes the last step of each half land on its end
// value, so even a long frame brings the food back to its starting scale.
Routine GrillFood::SmallScale() {
  const glm::vec3 start = transform().localScale();
  const glm::vec3 target = start + glm::vec3(0.2f);
  float t = 0.0f;
  do {
    t = std::min(1.0f, t + Time::deltaTime() / 0.15f);
    transform().setLocalScale(EaseOutBack(start, target, t));
    co_await nextFrame();
  } while (t < 1.0f);
  t = 0.0f;
  while (t < 1.0f) {
    t = std::min(1.0f, t + Time::deltaTime() / 0.15f);
    transform().setLocalScale(target + (start - target) * t);
    co_await nextFrame();
  }
}

glm::vec3 GrillFood::EaseOutBack(const glm::vec3& start, const glm::vec3& end, float value) {
  return math::easeOutBack(start, end, value);
}

}  // namespace ember::game
