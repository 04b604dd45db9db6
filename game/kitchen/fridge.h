#pragma once
// The fridge: the player taps one of its boxes, which slides forward while the others stop
// reacting; the in-game controls then offer to unlock or refill it for money. An upward swipe,
// or a tap (not on UI) that hits nothing on selectionMask, lets the box go back, unless the
// press holds one of the box's products. Before the first frame the boxes named in the player
// record are unlocked.
#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "game/core/face_ref.h"
#include "game/core/so_recepie.h"
#include "game/kitchen/fridge_controls.h"

namespace ember {
struct RaycastHit;
}

namespace ember::game {

class FridgeBox;

class Fridge : public Component {
 public:
  /// The controls that offer to unlock or refill the chosen box (the in-game controls).
  FaceRef<FridgeControls> inGameUIController;
  /// The order of the current level; set by the level flow.
  RecepieRef currentRecepie;
  /// Layers the tap ray hits: the box colliders, and fridge parts that keep a chosen box in front.
  LayerMask selectionMask;
  /// Where a chosen box slides to; under the same parent as the boxes.
  Ref<GameObject> selectedPoint;
  std::vector<Ref<FridgeBox>> fridgeBoxes;
  Ref<FridgeBox> selectedBox;
  /// Tap rays start here; the main camera before the first frame.
  Ref<Camera> mainCam;

  void start() override;
  void update() override;

  void SetRecepie(RecepieRef levelRecepie);
  /// Lets the chosen box go back; the other boxes can be tapped again.
  void SendBackSelectedBox();
  /// The unlock control's action: pays for the chosen box, if the money is there.
  void UnlockBox();
  /// The refill control's action: pays for refilling the chosen box, if the money is there.
  void RefillBox();

 protected:
  /// Whether the frame step takes its authoring-tool form; a test may play that form.
  virtual bool runsInAuthoringTool() const;

 private:
  void DisableNonSelectedBoxCollider();
  void EnableBoxCollidersWithoutSelected();
  void SetBoxLockStatus();
  void CheckIfFillNeeded();

  void chooseBox();
  /// SendBackSelectedBox, then both money controls hidden.
  void letBoxGo();
  void authoringToolTapOutside();
  /// The ray from mainCam through the pointer, 1000 units, against selectionMask.
  bool castTap(RaycastHit& hit) const;
  /// A product in a slot of the chosen box is held by the pointer.
  bool holdsProduct() const;

  /// A product of the chosen box was held during the current press.
  bool productHeldThisPress_ = false;
};

}  // namespace ember::game
