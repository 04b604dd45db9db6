#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/scene_loader.h"
#include "engine/loop/engine.h"
#include "fire_rig.h"

using namespace ember;
using namespace ember::game;
using namespace ember::game::testing;
using ::testing::ElementsAre;

namespace {

const char* kCoalPrefab = R"({"prefab": "coal", "root": {"name": "Coal",
    "components": [{"type": "Coal"}, {"type": "Rigidbody"}, {"type": "MeshRenderer"}]}})";

const char* kGoodObjects = R"(
  {"name": "Station", "children": [
    {"name": "Base", "children": [{"name": "Mouth", "components": [{"type": "SkinnedMeshRenderer"}]},
                                  {"name": "Drop"}]},
    {"name": "Start"}, {"name": "Opening"}, {"name": "DropStart"}, {"name": "DropEnd"}, {"name": "Out"}]},
  {"name": "Coals"},
  {"name": "Pouch", "components": [{"type": "Pouch", "fields": {
    "openingPart": "/Station/Base/Mouth#SkinnedMeshRenderer", "blendShapeMaxValue": 120,
    "pouchBaseObject": "/Station/Base", "coalDropPosition": "/Station/Base/Drop",
    "coalTemplates": ["prefabs/coal.json"], "coalParent": "/Coals", "coalPoolCount": 12,
    "pouchStartPoint": {"pointTransform": "/Station/Start", "moveSpeed": 1},
    "pouchOpenningPoint": {"pointTransform": "/Station/Opening", "moveSpeed": 2},
    "pouchDropStartPoint": {"pointTransform": "/Station/DropStart", "moveSpeed": 3},
    "pouchDropEndPoint": {"pointTransform": "/Station/DropEnd", "moveSpeed": 4},
    "pouchOutOfScenePoint": {"pointTransform": "/Station/Out", "moveSpeed": 5}}}]},
  {"name": "Firewood", "components": [{"type": "BoxCollider"},
    {"type": "FireWoodManager", "fields": {"fireWoods": ["/Firewood/Stick#FireWood"], "ignoreLayer": [3]}}],
   "children": [{"name": "Stick", "components": [
       {"type": "PathSpline", "fields": {"points": [[0, 0, 0], [0, 0, 1]]}},
       {"type": "FireWood", "fields": {"moveSpeed": 2.5, "endOfPathInstruction": "loop"}}],
     "children": [{"name": "Body", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]}]})";

class StationTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    registerGameTypes();
    std::filesystem::create_directories(dir.path() / "prefabs");
    std::filesystem::create_directories(dir.path() / "scenes");
    test::writeBytes(dir.path() / "prefabs" / "coal.json", kCoalPrefab);
  }
  bool load(const std::string& objects, Faults& faults, bool keep) {
    test::writeBytes(dir.path() / "scenes" / "s.json",
                     R"({"scene": "s", "buildIndex": 1, "objects": [)" + objects + "]}");
    return loader.loadFile(engine.world(), "scenes/s.json", faults, keep);
  }

  test::TempDir dir;
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  Assets assets{dir.path()};
  SceneLoader loader{assets};
};

TEST_F(StationTypes, ReadsEveryAuthoredFieldOfTheFireStations) {
  Faults faults;
  ASSERT_TRUE(load(kGoodObjects, faults, true)) << faults.lines().front();
  World& w = engine.world();
  auto* pouch = w.find("/Pouch")->getComponent<Pouch>();
  EXPECT_EQ(pouch->blendShapeMaxValue, 120.0f);
  EXPECT_EQ(pouch->openingPart.get(), w.find("/Station/Base/Mouth")->getComponent<SkinnedMeshRenderer>());
  EXPECT_EQ(pouch->coalPoolCount, 12);
  ASSERT_EQ(pouch->coalTemplates.size(), 1u);
  EXPECT_TRUE(pouch->coalTemplates[0].isSet());
  EXPECT_EQ(pouch->pouchOutOfScenePoint.pointTransform.get(), w.find("/Station/Out"));
  EXPECT_EQ(pouch->pouchDropEndPoint.moveSpeed, 4.0f);
  auto* manager = w.find("/Firewood")->getComponent<FireWoodManager>();
  EXPECT_EQ(manager->ignoreLayer.bits, 1u << 3);
  ASSERT_EQ(manager->fireWoods.size(), 1u);
  EXPECT_EQ(manager->fireWoods[0]->moveSpeed, 2.5f);
  EXPECT_EQ(manager->fireWoods[0]->endOfPathInstruction, EndOfPathInstruction::Loop);
}

TEST_F(StationTypes, RefusesStationsMissingWhatTheyRelyOn) {
  Faults faults;
  EXPECT_FALSE(load(R"(
    {"name": "Pouch", "components": [{"type": "Pouch", "fields": {"coalPoolCount": 0,
      "pouchOpenningPoint": {"pointTransform": "/Pouch", "moveSpeed": 0}}}]},
    {"name": "Firewood", "components": [{"type": "FireWoodManager"}],
     "children": [{"name": "Stick", "components": [{"type": "FireWood"}]}]})",
                    faults, false));
  const std::string p = "scenes/s.json: /Pouch: Pouch.";
  EXPECT_THAT(faults.lines(),
              ElementsAre(p + "openingPart: name the pouch mesh whose blend shape 0 opens it",
                          p + "pouchBaseObject: name the object the pouch movements move",
                          p + "coalDropPosition: name the point the coals fall from",
                          p + "coalTemplates: list at least one coal prefab",
                          p + "coalParent: name the parent of the coals",
                          p + "coalPoolCount: make at least one coal up front: a refire with none never ends",
                          p + "pouchStartPoint.pointTransform: name the point's node",
                          p + "pouchStartPoint.moveSpeed: must be above 0",
                          p + "pouchOpenningPoint.moveSpeed: must be above 0",
                          p + "pouchDropStartPoint.pointTransform: name the point's node",
                          p + "pouchDropStartPoint.moveSpeed: must be above 0",
                          p + "pouchDropEndPoint.pointTransform: name the point's node",
                          p + "pouchDropEndPoint.moveSpeed: must be above 0",
                          p + "pouchOutOfScenePoint.pointTransform: name the point's node",
                          p + "pouchOutOfScenePoint.moveSpeed: must be above 0",
                          "scenes/s.json: /Firewood: FireWoodManager.fireWoods: list at least one stick",
                          "scenes/s.json: /Firewood: FireWoodManager.objectCollider: the station carries a collider "
                          "on its own object: the pick area",
                          "scenes/s.json: /Firewood/Stick: FireWood.woodPath: a stick carries its PathSpline on its "
                          "own object",
                          "scenes/s.json: /Firewood/Stick: FireWood.woodBase: give the stick its body as the first "
                          "child"));
}

TEST_F(StationTypes, RefusesACoalPrefabWithoutARigidBody) {
  test::writeBytes(dir.path() / "prefabs" / "bare.json",
                   R"({"prefab": "bare", "root": {"name": "Bare", "components": [{"type": "Coal"}]}})");
  Faults faults;
  assets.load<PrefabAsset>("prefabs/bare.json", faults);
  EXPECT_THAT(faults.lines(),
              ElementsAre("prefabs/bare.json: /Bare: Coal.rb: a coal carries a Rigidbody on its own object",
                          "prefabs/bare.json: /Bare: Coal.startScale: a coal carries a MeshRenderer on its own "
                          "object, whose material glows"));
}

}  // namespace
