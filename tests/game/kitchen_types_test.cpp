/*
 * Writes small JSON scenes into a temporary folder, loads them through the real scene loader and
 * checks what comes out. A complete fridge scene must load without a fault and hand its authored
 * values to the components, while damaged variants must yield exactly the expected fault lines.
 * The fridge cases share one scene template and differ in the field and component text spliced
 * into it. The board and grill tests at the end write their own scenes but go through the same
 * fixture and line prefix.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/data/assets.h"
#include "engine/data/scene_loader.h"
#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "game/kitchen/fridge.h"
#include "game/kitchen/fridge_box.h"
#include "game/kitchen/grill_wood.h"
#include "game/register.h"
#include "game/ui/in_game_ui_controller.h"
#include "food_prefab.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using namespace ember::game;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The arguments are JSON fragments pasted in unchecked: the two field arguments are members
// without their braces, and boxComponents goes directly before the FridgeBox entry, so it is
// either empty or ends in a comma. The buttons refer to /Fridge#Fridge although that object comes
// later in the text, so a clean load also shows that forward references resolve.
std::string fridgeScene(const std::string& boxFields, const std::string& boxComponents, const std::string& fridgeFields) {
  return R"({"scene": "kitchen", "buildIndex": 1, "objects": [
    {"name": "Overlay", "components": [{"type": "InGameUIController"}], "children": [
      {"name": "Refill", "components": [{"type": "Button", "fields": {"onClick": [{"target": "/Fridge#Fridge", "method": "RefillBox"}]}}]},
      {"name": "Unlock", "components": [{"type": "Button", "fields": {"onClick": [{"target": "/Fridge#Fridge", "method": "UnlockBox"}]}}]}]},
    {"name": "Fridge", "components": [{"type": "Fridge", "fields": {)" +
         fridgeFields + R"(}}], "children": [
      {"name": "SelectedPoint"},
      {"name": "MeatBox", "layer": 8, "components": [)" +
         boxComponents + R"({"type": "FridgeBox", "fields": {)" + boxFields + R"(}}], "children": [
        {"name": "Lock"},
        {"name": "Slot", "components": [{"type": "FoodPlacementPoint", "fields": {"foodRotationGuide": "Guide"}}],
         "children": [{"name": "Guide"}]}]}]}]})";
}

// Lock and Slot are written relative to the box, while the template is a path under the assets
// folder. The costs 40 and 15 are read back by the loading test, so change them together.
const std::string kBoxFields =
    R"("fridgeBoxID": "meatBox", "unlockCost": 40, "refillCost": 15, "isLocked": false, "lockObject": "Lock",)"
    R"( "productTemplate": "prefabs/product.json", "fppList": ["Slot"])";
// The trailing comma is needed because another component follows in the array.
const std::string kBoxCollider = R"({"type": "BoxCollider"}, )";
// The mask gives a layer by name, which layers.json maps to 8, the layer number MeatBox carries in
// the template.
const std::string kFridgeFields =
    R"("inGameUIController": "/Overlay", "selectionMask": ["FridgeBox"], "selectedPoint": "SelectedPoint",)"
    R"( "fridgeBoxes": ["MeatBox"])";

class KitchenTypes : public ::testing::Test {
 protected:
  // The members already exist when this body runs, so assets is constructed over a folder that
  // doesn't yet hold these two files. They must be in place before the first load.
  KitchenTypes() {
    registerGameTypes();
    write("layers.json", R"({"8": "FridgeBox"})");
    write("prefabs/product.json", game::testing::foodPrefabJson("meat", "mainFood"));
  }
  // An output stream doesn't create folders, so the parent is made first. The stream is a
  // temporary that closes at the end of its statement, so the whole text is written out before a
  // load reads it.
  void write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((dir.path() / path).parent_path());
    std::ofstream(dir.path() / path) << text;
  }
  // Returns the fault lines, empty when nothing was wrong. Each call overwrites the same scene
  // file and starts with fresh faults, so lines from an earlier load can't mix in.
  std::vector<std::string> load(const std::string& text, bool keep = false) {
    write("scenes/kitchen.json", text);
    Faults faults;
    loader.loadFile(engine.world(), "scenes/kitchen.json", faults, keep);
    return faults.lines();
  }

  // Declaration order matters: assets takes its path from dir and loader refers to assets, so each
  // must be constructed after the one it uses.
  test::TempDir dir;
  Engine engine{{.fixedDeltaTime = true}};
  Assets assets{dir.path()};
  SceneLoader loader{assets};
};

TEST_F(KitchenTypes, AFridgeWithItsBoxLoadsWithEveryAuthoredFieldAndItsButtons) {
  // Asserted rather than expected, because the lines below dereference what find returns and would
  // crash after a failed load.
  ASSERT_THAT(load(fridgeScene(kBoxFields, kBoxCollider, kFridgeFields), true), IsEmpty());
  World& w = engine.world();
  const auto& fridge = *w.find("/Fridge")->getComponent<Fridge>();
  const auto& box = *w.find("/Fridge/MeatBox")->getComponent<FridgeBox>();
  // Layer 8 becomes bit 8, so the mask is 256, not the number 8.
  EXPECT_EQ(fridge.selectionMask.bits, 1u << 8);
  EXPECT_EQ(fridge.selectedPoint.get(), w.find("/Fridge/SelectedPoint"));
  ASSERT_EQ(fridge.fridgeBoxes.size(), 1u);
  // Compares addresses: the entry must be the component in the scene, not an equal copy.
  EXPECT_EQ(fridge.fridgeBoxes[0].get(), &box);
  EXPECT_TRUE(fridge.inGameUIController);
  EXPECT_EQ(box.fridgeBoxID, "meatBox");
  EXPECT_EQ(box.unlockCost, 40);
  EXPECT_EQ(box.refillCost, 15);
  EXPECT_FALSE(box.isLocked);
  EXPECT_EQ(box.lockObject.get(), w.find("/Fridge/MeatBox/Lock"));
  EXPECT_TRUE(box.productTemplate);
  EXPECT_EQ(box.fppList.size(), 1u);
  EXPECT_EQ(w.find("/Overlay/Refill")->getComponent<Button>()->onClickBindings.size(), 1u);
}

struct RuleCase {
  const char* name;
  std::string boxFields;
  std::string boxComponents;
  std::string fridgeFields;
  std::vector<std::string> lines;
};
// GoogleTest finds this overload by argument type and prints the case name instead of a raw dump
// of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture's load with GetParam, which TEST_P needs.
class KitchenRules : public KitchenTypes, public ::testing::WithParamInterface<RuleCase> {};

// Every broken rule has its line, and nothing else in the file is at fault.
TEST_P(KitchenRules, ABadFridgeIsRefusedWithALinePerBrokenRule) {
  const RuleCase& c = GetParam();
  // The match covers count and order as well as text, so an extra line or a changed order of
  // checks fails too.
  EXPECT_THAT(load(fridgeScene(c.boxFields, c.boxComponents, c.fridgeFields)), ElementsAreArray(c.lines));
}

// Must stay equal to the path that load writes and reads, since each expected line starts with it.
const std::string kAt = "scenes/kitchen.json: ";

// A reference to the wrong kind of object gives two lines: one for the mismatch, and one because
// the field then counts as unset. List faults carry a zero-based index, so the null after MeatBox
// is reported as fridgeBoxes[1]. Case names become test names, so they must be unique and contain
// no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, KitchenRules,
    ::testing::Values(
        RuleCase{"BoxWithoutTemplateOrCollider",
                 R"("fridgeBoxID": "meatBox", "lockObject": "Lock", "fppList": ["Slot"])",
                 "",
                 kFridgeFields,
                 {kAt + "/Fridge/MeatBox: FridgeBox.productTemplate: the box names the product prefab a refill creates",
                  kAt + "/Fridge/MeatBox: FridgeBox: the box's object carries the BoxCollider the fridge's taps hit"}},
        RuleCase{"BoxWithoutIdLockOrSlots", R"("productTemplate": "prefabs/product.json")", kBoxCollider, kFridgeFields,
                 {kAt + "/Fridge/MeatBox: FridgeBox.fridgeBoxID: every box has the id the player record lists it by",
                  kAt + "/Fridge/MeatBox: FridgeBox.lockObject: the box names the lock it hides when unlocked",
                  kAt + "/Fridge/MeatBox: FridgeBox.fppList: the box holds at least one slot"}},
        RuleCase{"FridgeWithoutControlsPointOrMask", kBoxFields, kBoxCollider, R"("fridgeBoxes": ["MeatBox", null])",
                 {kAt + "/Fridge: Fridge.inGameUIController: the fridge names the controls it shows its buttons on",
                  kAt + "/Fridge: Fridge.selectedPoint: the fridge names the point a chosen box slides to",
                  kAt + "/Fridge: Fridge.selectionMask: the tap ray needs the layers of the box colliders",
                  kAt + "/Fridge: Fridge.fridgeBoxes[1]: every entry names a box"}},
        // The fridge reaches the controls through the face they implement: anything else is named.
        RuleCase{"ControlsThatAreNotTheFridgesControls", kBoxFields, kBoxCollider,
                 R"("inGameUIController": "/Fridge#Fridge", "selectionMask": ["FridgeBox"], "selectedPoint": "SelectedPoint")",
                 {kAt + "/Fridge: Fridge.inGameUIController: \"/Fridge#Fridge\" is a Fridge, which is not a FridgeControls",
                  kAt + "/Fridge: Fridge.inGameUIController: the fridge names the controls it shows its buttons on"}},
        RuleCase{"ControlsOnAnObjectWithoutThem", kBoxFields, kBoxCollider,
                 R"("inGameUIController": "SelectedPoint", "selectionMask": ["FridgeBox"], "selectedPoint": "SelectedPoint")",
                 {kAt + "/Fridge: Fridge.inGameUIController: \"SelectedPoint\": /Fridge/SelectedPoint has no component "
                        "that is a FridgeControls",
                  kAt + "/Fridge: Fridge.inGameUIController: the fridge names the controls it shows its buttons on"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One slot is given where two are required, so the lower limit is tested just below its edge.
TEST_F(KitchenTypes, ABoardNeedsItsPickPointAndTwoSlots) {
  const auto lines = load(R"({"scene": "kitchen", "buildIndex": 1, "objects": [
    {"name": "Board", "components": [{"type": "GrillWood", "fields": {"foodPlacementPoints": ["Slot"]}}], "children": [
      {"name": "Slot", "components": [{"type": "FoodPlacementPoint", "fields": {"foodRotationGuide": "Guide"}}],
       "children": [{"name": "Guide"}]}]}]})");
  EXPECT_THAT(lines, ElementsAre(kAt + "/Board: GrillWood.productPickPoint: the board needs the pose it takes in front of the fridge",
                                 kAt + "/Board: GrillWood.foodPlacementPoints: the board holds at least two slots"));
}

// A speed of 0 is the boundary value and is refused. The empty placementPoints list draws no line,
// and the parent's faults come before the child's.
TEST_F(KitchenTypes, AGrillNeedsItsGridAndEffectsAndTheGridASpeed) {
  const auto lines = load(R"({"scene": "kitchen", "buildIndex": 1, "objects": [
    {"name": "Grill", "components": [{"type": "Grill"}], "children": [
      {"name": "Grid", "components": [{"type": "Grid", "fields": {"openCloseSpeed": 0, "placementPoints": []}}]}]}]})");
  EXPECT_THAT(lines, ElementsAre(kAt + "/Grill: Grill.currentGrid: the grill names its grid",
                                 kAt + "/Grill: Grill.fireParticlesParent: the grill names its fire effects",
                                 kAt + "/Grill: Grill.smokeParticlesParent: the grill names its smoke effects",
                                 kAt + "/Grill/Grid: Grid.openCloseSpeed: the swing speed is above 0 degrees per second"));
}

}  // namespace
