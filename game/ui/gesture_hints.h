#pragma once
// Hints for the gestures of the cooking half: drag a food onto the grill, tap it to turn it,
// drag it onto the plate; in the fridge, tap a box, drag a product onto the board, let a box
// go, unlock a box, press pick complete. It watches the level (it never changes it): each
// frame it notes which gestures have just succeeded, then shows the one hint the moment calls
// for, with its hand moving along the gesture on the screen. A hint is shown until its gesture
// has succeeded once; what has been learned is kept in the settings store under
// "learnedHints", apart from the player record. A player whose record is past the first level
// and who has no such entry has played before and is shown none. While the pointer is held
// no hint is shown, so that it never covers what the player is doing.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"
#include "game/core/face_ref.h"
#include "game/core/level_progress.h"
#include "game/kitchen/grill_sides.h"

namespace ember::game {

class CustomerManager;
class Fridge;
class FridgeBox;
class GrillFood;
class Grill;
class GrillWood;
class InGameUIController;

class GestureHints : public Component {
 public:
  enum class Gesture { dragToGrill, turnOver, dragToPlate, tapBox, dragProduct, letBoxGo, unlock, pickComplete };
  static constexpr size_t kGestureCount = 8;
  /// The settings key of the learned gestures (their names, comma-separated).
  static constexpr const char* kSettingsKey = "learnedHints";

  /// The level watched: its state and its order.
  FaceRef<LevelProgress> levelManager;
  /// The stations whose state tells what the player has just done and where the hand goes.
  Ref<Grill> grillManager;
  Ref<GrillWood> grillWoodManager;
  Ref<CustomerManager> customerManager;
  Ref<Fridge> fridgeManager;
  Ref<InGameUIController> inGameUIController;
  /// One hint per gesture: an object whose child "Hand" is a UiRect anchored at the canvas's
  /// bottom-left corner with its pivot on the fingertip.
  Ref<GameObject> dragToGrillHint;
  Ref<GameObject> turnOverHint;
  Ref<GameObject> dragToPlateHint;
  Ref<GameObject> tapBoxHint;
  Ref<GameObject> dragProductHint;
  Ref<GameObject> letBoxGoHint;
  Ref<GameObject> unlockHint;
  Ref<GameObject> pickCompleteHint;

  void awake() override;
  void update() override;

  bool learned(Gesture gesture) const { return learned_.count(gesture) != 0; }
  /// The hint shown this frame; none when nothing is shown.
  const GameObject* shownHint() const { return shown_.get(); }
  static const char* nameOf(Gesture gesture);
  /// Where the let-go swipe starts: just beside the presented `box`, clear of its products (a
  /// press on a product drags it and keeps the box out).
  static glm::vec3 besideBox(const FridgeBox& box);

 private:
  /// Where the hand goes: a tap at `from`, or a move from `from` to `to`, in screen pixels.
  struct Motion {
    Gesture gesture;
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    bool moves = false;
  };

  void observe();
  void learn(Gesture gesture);
  bool choose(Motion& motion) const;
  bool chooseWhileCooking(Motion& motion) const;
  bool chooseInFridge(Motion& motion) const;
  void show(const Motion* motion);
  void moveHand(GameObject& hint, const Motion& motion);
  Ref<GameObject>& hintOf(Gesture gesture);

  std::set<Gesture> learned_;
  Ref<GameObject> shown_;
  /// Seconds since the shown hint appeared: the hand's loop starts with it.
  float shownFor_ = 0.0f;
  std::optional<LevelState> previousState_;
  bool boxWasChosen_ = false;
  size_t boardCount_ = 0;
  std::set<uint64_t> lockedBoxes_;
  /// What was just laid on the grill or turned there.
  GrillSides grillSides_;
};

}  // namespace ember::game
