// Authored customer data through the scene loader: a complete customer line loads and wakes
// with its animator found; each missing part the code relies on refuses the file with one line.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "customer_rig.h"
#include "engine/data/scene_loader.h"
#include "game/customers/customer_manager.h"
#include "game/register.h"

namespace ember::game::testing {
namespace {

using nlohmann::json;

// The customer's six feedback fields. customerScene fills each one and faultCases empties each in
// turn, so a name added here takes part in both.
const char* const kLists[] = {"perfectFeedbacks",        "noMainFoodFeedback",          "rawMainFoodFeedback",
                              "wrongCookedMainFoodFeedback", "missingSideFoodFeedback", "wrongSideFoodFeedback"};

// The UiRect goes along because a laid-out element needs one on its own object.
json label(const char* name, const char* type) {
  return {{"name", name}, {"components", json::array({{{"type", "UiRect"}}, {{"type", type}}})}};
}

/// A customer line with one fully authored customer, "/Customers/Alice".

// A plate holding one empty slot, as every authored plate must.
json plateWithOneSlot() {
  // "Guide" here and "Slot" below have no leading slash and name a child of the object that holds
  // the component, whereas the customer's fields use full paths.
  json slot = {{"name", "Slot"},
               {"components", json::array({{{"type", "FoodPlacementPoint"},
                                            {"fields", {{"isEmpty", true}, {"surface", "plate"},
                                                        {"foodRotationGuide", "Guide"}}}}})},
               {"children", json::array({{{"name", "Guide"}}})}};
  // json::array is spelled out because bare braces around a single element are ambiguous in
  // nlohmann's initializer syntax.
  return {{"name", "Plate"},
          {"components", json::array({{{"type", "Plate"}, {"fields", {{"placementPoints", json::array({"Slot"})}}}}})},
          {"children", json::array({slot})}};
}

json customerScene() {
  // A value such as "/Customers/Alice/Plate#Plate" is an object path followed, after the #, by the
  // component type on that object. emojiSpawnPoint has no such part and names the object by path
  // alone.
  json customer = {{"recepieDisplay", "/Customers/Alice/Labels/Picture#Image"},
                   {"recepieText", "/Customers/Alice/Labels/Doneness#Text"},
                   {"emojiSpawnPoint", "/Customers/Alice/EmojiSpawn"},
                   {"feedbackText", "/Customers/Alice/Labels/Feedback#Text"},
                   {"movementSpeed", 2.0},
                   {"plate", "/Customers/Alice/Plate#Plate"}};
  // One entry is the least each list may hold, so the same scene serves as the valid base for the
  // empty-list cases.
  for (const char* list : kLists) customer[list] = json::array({{{"text", "Yum"}, {"emoji", "prefabs/smile.json"}}});
  // Component order matters: Animator is 0 and Customer is 1. customerFields() reaches for index
  // 1, and the NoAnimator case erases index 0.
  json alice = {
      {"name", "Alice"},
      {"components", json::array({{{"type", "Animator"}}, {{"type", "Customer"}, {"fields", customer}}})},
      {"children",
       json::array({{{"name", "Labels"},
                     {"components", json::array({{{"type", "Canvas"}, {"fields", {{"renderMode", "worldSpace"}}}}})},
                     {"children", json::array({label("Picture", "Image"), label("Doneness", "Text"),
                                               label("Feedback", "Text")})}},
                    {{"name", "EmojiSpawn"}},
                    plateWithOneSlot()})}};
  json line = {{"customerStartPoint", "/Start"},
               {"customerTakeFoodPoint", "/Serving"},
               {"customerList", json::array({"/Customers/Alice#Customer"})}};
  // Customers has to stay the first object, with Alice as its first child, for the two accessors
  // below to find them.
  return {{"scene", "s"},
          {"buildIndex", 1},
          {"objects", json::array({{{"name", "Customers"},
                                    {"components", json::array({{{"type", "CustomerManager"}, {"fields", line}}})},
                                    {"children", json::array({alice})}},
                                   {{"name", "Start"}},
                                   {{"name", "Serving"}}})}};
}

// Returns a reference into the scene, so an edit changes the document that is loaded afterwards.
// The non-const operator[] creates missing entries as null, so if the layout above changes, these
// indexes have to change with it.
json& customerFields(json& scene) { return scene["objects"][0]["children"][0]["components"][1]["fields"]; }
json& lineFields(json& scene) { return scene["objects"][0]["components"][0]["fields"]; }

class CustomerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loader meets type names such as "CustomerManager" in the file, so the game's types have
    // to be registered before a load.
    registerGameTypes();
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directories(dir.path() / "prefabs");
    // The feedback lines name this prefab as their emoji, so it has to be on disk before the
    // complete scene is loaded.
    test::writeBytes(dir.path() / "prefabs" / "smile.json", R"({"prefab": "smile", "root": {"name": "Smile"}})");
  }
  // Writes the scene to the temporary folder and loads it back as a file, so the test covers
  // parsing too. Returns false when the loader refuses the file, with the reasons in `faults`.
  bool load(const json& scene, Faults& faults) {
    test::writeBytes(dir.path() / "scenes" / "s.json", scene.dump());
    return loader.loadFile(engine.world(), "scenes/s.json", faults);
  }

  // Order counts: assets takes the folder's path and loader takes assets, so each is built after
  // what it uses and destroyed before it.
  test::TempDir dir;
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  Assets assets{dir.path()};
  SceneLoader loader{assets};
};

TEST_F(CustomerDataTest, ACompleteCustomerLineLoadsAndTheCustomerFindsItsAnimator) {
  Faults faults;
  ASSERT_TRUE(load(customerScene(), faults)) << (faults.empty() ? "" : faults.lines()[0]);
  // Installed before the first tick, so physics is in place when that tick runs.
  PhysicsWorld::install(engine);
  engine.tick();
  const auto* customer = engine.world().find("/Customers/Alice")->getComponent<Customer>();
  ASSERT_NE(customer, nullptr);
  // The scene file has no customerAnimator field; the customer has to pick up the Animator on its
  // own object.
  EXPECT_EQ(customer->customerAnimator.get(), customer->gameObject().getComponent<Animator>());
  EXPECT_EQ(customer->movementSpeed, 2.0f);
  // Neither this field nor foodDetectionDistance is in the file, so both values are defaults,
  // unlike movementSpeed, which was authored as 2.
  EXPECT_EQ(customer->lookatSpeed, 10.0f);
  EXPECT_EQ(customer->foodDetectionDistance, 0.7f);
  EXPECT_EQ(customer->wrongSideFoodFeedback.size(), 1u);
  EXPECT_TRUE(customer->wrongSideFoodFeedback[0].emoji);
  EXPECT_FALSE(customer->gameObject().activeSelf()) << "the line hid it before the first frame";
}

struct FaultCase {
  std::string name;
  // Damages one thing in a fresh copy of the complete scene, so the reported fault can be traced
  // to that edit.
  std::function<void(json&)> breakIt;
  std::string line;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// CustomerDataTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class CustomerFaultTest : public CustomerDataTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CustomerFaultTest, RefusesTheSceneWithOneClearLine) {
  json scene = customerScene();
  GetParam().breakIt(scene);
  Faults faults;
  EXPECT_FALSE(load(scene, faults));
  // Comparing the whole list demands exactly this line; a follow-on fault from the same damage
  // would fail the case.
  EXPECT_EQ(faults.lines(), std::vector<std::string>{GetParam().line});
  // A refused file must leave the world empty, not half built.
  EXPECT_EQ(engine.world().objectCount(), 0u);
}

// Eight written-out cases plus one for each of the six feedback lists make 14. The expected lines
// are the loader's full text, so rewording a message means changing it here too.
std::vector<FaultCase> faultCases() {
  const std::string alice = "scenes/s.json: /Customers/Alice: Customer.";
  std::vector<FaultCase> cases = {
      {"EmptyCustomerList", [](json& s) { lineFields(s)["customerList"] = json::array(); },
       "scenes/s.json: /Customers: CustomerManager.customerList: needs at least one customer; one is sent each level"},
      {"NoStartPoint", [](json& s) { lineFields(s).erase("customerStartPoint"); },
       "scenes/s.json: /Customers: CustomerManager.customerStartPoint: name where customers are placed when reset"},
      {"NoServingPoint", [](json& s) { lineFields(s).erase("customerTakeFoodPoint"); },
       "scenes/s.json: /Customers: CustomerManager.customerTakeFoodPoint: name the serving position"},
      {"NoPlate", [](json& s) { customerFields(s).erase("plate"); }, alice + "plate: name the Plate this customer holds"},
      {"NoFeedbackLabel", [](json& s) { customerFields(s).erase("feedbackText"); },
       alice + "feedbackText: name the Text that shows the feedback line"},
      {"NoAnimator",
       [](json& s) { s["objects"][0]["children"][0]["components"].erase(0); },
       alice + "customerAnimator: put an Animator on the customer's object"},
      {"LineWithoutEmoji", [](json& s) { customerFields(s)["rawMainFoodFeedback"][0].erase("emoji"); },
       alice + "rawMainFoodFeedback[0].emoji: name the emoji prefab shown with this line"},
      {"StandingStill", [](json& s) { customerFields(s)["movementSpeed"] = 0; },
       alice + "movementSpeed: must be above 0 or no walk arrives"},
  };
  // The lambda captures `list` by value; it points to a string literal, so it is still valid when
  // the case runs later.
  for (const char* list : kLists)
    cases.push_back({std::string("Empty_") + list, [list](json& s) { customerFields(s)[list] = json::array(); },
                     alice + list + ": needs at least one feedback line; every verdict shows one"});
  return cases;
}

// GoogleTest accepts letters, digits and underscores in these names and needs them unique, so a
// new case's `name` has to keep to that.
INSTANTIATE_TEST_SUITE_P(Customer, CustomerFaultTest, ::testing::ValuesIn(faultCases()),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ember::game::testing
