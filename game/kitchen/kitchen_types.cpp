#include "engine/data/registry.h"
#include "engine/physics/box_collider.h"
#include "game/core/face_ref_codec.h"
#include "game/kitchen/fridge.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/fridge_box.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"

namespace ember::game {

void registerKitchenTypes(Registry& registry) {
  registry.component<GrillWood>("GrillWood")
      .field("productPickPoint", &GrillWood::productPickPoint)
      .field("foodPlacementPoints", &GrillWood::foodPlacementPoints)
      .field("fullNote", &GrillWood::fullNote)
      .field("fullNoteSeconds", &GrillWood::fullNoteSeconds)
      .check([](const GrillWood& board, Checker& checker) {
        if (!board.productPickPoint) checker.fail("productPickPoint", "the board needs the pose it takes in front of the fridge");
        // The first play puts its starting food in the second slot.
        if (board.foodPlacementPoints.size() < 2) checker.fail("foodPlacementPoints", "the board holds at least two slots");
      });
  registry.component<Grid>("Grid")
      .field("openCloseSpeed", &Grid::openCloseSpeed)
      .field("placementPoints", &Grid::placementPoints)
      .check([](const Grid& grid, Checker& checker) {
        if (grid.openCloseSpeed <= 0.0f) checker.fail("openCloseSpeed", "the swing speed is above 0 degrees per second");
      });
  registry.component<Grill>("Grill")
      .field("currentGrid", &Grill::currentGrid)
      .field("fireParticlesParent", &Grill::fireParticlesParent)
      .field("smokeParticlesParent", &Grill::smokeParticlesParent)
      .check([](const Grill& grill, Checker& checker) {
        if (!grill.currentGrid) checker.fail("currentGrid", "the grill names its grid");
        if (!grill.fireParticlesParent) checker.fail("fireParticlesParent", "the grill names its fire effects");
        if (!grill.smokeParticlesParent) checker.fail("smokeParticlesParent", "the grill names its smoke effects");
      });
  registry.component<FridgeBox>("FridgeBox")
      .field("fridgeBoxID", &FridgeBox::fridgeBoxID)
      .field("unlockCost", &FridgeBox::unlockCost)
      .field("refillCost", &FridgeBox::refillCost)
      .field("isLocked", &FridgeBox::isLocked)
      .field("lockObject", &FridgeBox::lockObject)
      .field("productTemplate", &FridgeBox::productTemplate)
      .field("fppList", &FridgeBox::fppList)
      .check([](const FridgeBox& box, Checker& checker) {
        if (box.fridgeBoxID.empty()) checker.fail("fridgeBoxID", "every box has the id the player record lists it by");
        if (!box.lockObject) checker.fail("lockObject", "the box names the lock it hides when unlocked");
        if (!box.productTemplate) checker.fail("productTemplate", "the box names the product prefab a refill creates");
        if (box.fppList.empty()) checker.fail("fppList", "the box holds at least one slot");
        if (!box.gameObject().getComponent<BoxCollider>())
          checker.fail("", "the box's object carries the BoxCollider the fridge's taps hit");
      });
  registry.component<Fridge>("Fridge")
      .field("inGameUIController", &Fridge::inGameUIController)
      .field("selectionMask", &Fridge::selectionMask)
      .field("selectedPoint", &Fridge::selectedPoint)
      .field("fridgeBoxes", &Fridge::fridgeBoxes)
      .method("RefillBox", &Fridge::RefillBox)
      .method("UnlockBox", &Fridge::UnlockBox)
      .check([](const Fridge& fridge, Checker& checker) {
        if (!fridge.inGameUIController) checker.fail("inGameUIController", "the fridge names the controls it shows its buttons on");
        if (!fridge.selectedPoint) checker.fail("selectedPoint", "the fridge names the point a chosen box slides to");
        if (fridge.selectionMask.bits == 0) checker.fail("selectionMask", "the tap ray needs the layers of the box colliders");
        for (size_t i = 0; i < fridge.fridgeBoxes.size(); ++i)
          if (!fridge.fridgeBoxes[i]) checker.fail("fridgeBoxes[" + std::to_string(i) + "]", "every entry names a box");
      });
}

}  // namespace ember::game
