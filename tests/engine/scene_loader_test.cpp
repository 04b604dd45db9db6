#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_fixture.h"
#include "engine/core/math.h"
#include "engine/loop/engine.h"

using namespace ember;
using namespace datatest;
using testing::ElementsAre;

namespace {

std::string scene(const std::string& objects) {
  return R"({"scene": "s", "buildIndex": 1, "objects": [)" + objects + "]}";
}

std::string probe(const std::string& name, const std::string& fields, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "components": [{"type": "TestProbe", "fields": {)" + fields + "}}]" + extra + "}";
}

class SceneLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    Probe::awakes().clear();
    files.write("layers.json", R"({"5": "Food"})");
    files.write("records/sweet.json", R"({"record": "TestRecipe", "fields": {"flavors": ["sweet", 2], "price": 30}})");
  }
  bool load(const std::string& text, Faults& faults) {
    files.write("scenes/s.json", text);
    return loader.loadFile(engine.world(), "scenes/s.json", faults);
  }
  GameObject& find(const std::string& path) {
    GameObject* o = engine.world().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Probe& probeAt(const std::string& path) { return *find(path).getComponent<Probe>(); }

  TempAssets files;
  Engine engine{{.fixedDeltaTime = true}};
  Assets assets{files.root()};
  SceneLoader loader{assets};
};

struct FaultCase {
  const char* name;
  std::map<std::string, std::string> extraFiles;
  std::string objects;
  std::vector<std::string> lines;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class SceneFaultTest : public SceneLoaderTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(SceneFaultTest, RefusesTheFileWithOneLinePerFault) {
  const FaultCase& c = GetParam();
  for (auto& [path, text] : c.extraFiles) files.write(path, text);
  Faults faults;
  EXPECT_FALSE(load(scene(c.objects), faults));
  EXPECT_EQ(faults.lines(), c.lines);
  EXPECT_EQ(engine.world().objectCount(), 0u);
  EXPECT_TRUE(Probe::awakes().empty());
}

const std::string kPrefabProbe = R"({"prefab": "p", "root": {"name": "P", "components": [{"type": "TestProbe"}]}})";

INSTANTIATE_TEST_SUITE_P(
    Data, SceneFaultTest,
    testing::Values(
        FaultCase{"UnknownComponent", {}, R"({"name": "Root", "components": [{"type": "Nope"}]})",
                  {"scenes/s.json: /Root: Nope: unknown component type"}},
        FaultCase{"UnknownField", {}, probe("Root", R"("colour": 1)"),
                  {"scenes/s.json: /Root: TestProbe.colour: unknown field"}},
        FaultCase{"WrongJsonType", {}, probe("Root", R"("count": "three")"),
                  {"scenes/s.json: /Root: TestProbe.count: expected an integer, found a string"}},
        FaultCase{"IntOutOfRange", {}, probe("Root", R"("count": 3000000000)"),
                  {"scenes/s.json: /Root: TestProbe.count: 3000000000 is outside the 32-bit integer range"}},
        FaultCase{"UnknownEnumName", {}, probe("Root", R"("flavor": "bitter")"),
                  {"scenes/s.json: /Root: TestProbe.flavor: \"bitter\" is not a TestFlavor value"}},
        FaultCase{"UnknownEnumNumber", {}, probe("Root", R"("flavor": 7)"),
                  {"scenes/s.json: /Root: TestProbe.flavor: 7 is not a TestFlavor value"}},
        FaultCase{"DanglingReference", {}, probe("Root", R"("target": "/Nowhere")"),
                  {"scenes/s.json: /Root: TestProbe.target: \"/Nowhere\": no such object"}},
        FaultCase{"DanglingReferenceInRecordList", {},
                  probe("Root", R"("spots": [{"point": "."}, {"point": "Missing", "speed": 2}])"),
                  {"scenes/s.json: /Root: TestProbe.spots[1].point: \"Missing\": no object \"Missing\" under /Root"}},
        FaultCase{"ReferenceOfWrongType", {},
                  probe("Root", R"("other": "/M#TestMarker")") + R"(, {"name": "M", "components": [{"type": "TestMarker"}]})",
                  {"scenes/s.json: /Root: TestProbe.other: \"/M#TestMarker\" is a TestMarker, not a TestProbe"}},
        FaultCase{"ReferenceToObjectWithoutTheComponent", {},
                  probe("Root", R"("cam": "/Root")"),
                  {"scenes/s.json: /Root: TestProbe.cam: \"/Root\": /Root has no Camera component"}},
        FaultCase{"BindingToMissingMethod", {},
                  probe("Root", R"("onPoke": [{"target": "/Root#TestProbe", "method": "Kick"}])"),
                  {"scenes/s.json: /Root: TestProbe.onPoke[0]: TestProbe has no method \"Kick\""}},
        FaultCase{"BindingToUnknownType", {},
                  probe("Root", R"("onPoke": [{"target": "/Root#Nope", "method": "Poke"}])"),
                  {"scenes/s.json: /Root: TestProbe.onPoke[0]: \"/Root#Nope\": unknown component type Nope"}},
        FaultCase{"AssetPathLeavingTheRoot", {}, probe("Root", R"("recipe": "../secret.json")"),
                  {"scenes/s.json: /Root: TestProbe.recipe: \"../secret.json\" leaves the assets folder: \"..\" is not "
                   "allowed"}},
        FaultCase{"AbsoluteAssetPath", {}, probe("Root", R"("recipe": "/etc/passwd")"),
                  {"scenes/s.json: /Root: TestProbe.recipe: \"/etc/passwd\" leaves the assets folder: asset paths are "
                   "relative to it"}},
        FaultCase{"MissingPrefab", {}, R"({"name": "A", "prefab": "prefabs/none.json"})",
                  {"scenes/s.json: /A: prefab: \"prefabs/none.json\": no such file in the assets folder"}},
        FaultCase{"PrefabRootWithoutTheComponent",
                  {{"prefabs/m.json", R"({"prefab": "m", "root": {"name": "M", "components": [{"type": "TestMarker"}]}})"}},
                  probe("Root", R"("spawn": "prefabs/m.json")"),
                  {"scenes/s.json: /Root: TestProbe.spawn: the root of prefab \"prefabs/m.json\" has no TestProbe "
                   "component"}},
        FaultCase{"BadLayer", {}, R"({"name": "Root", "layer": "Sky"}, {"name": "Two", "layer": 40})",
                  {"scenes/s.json: /Root: layer: unknown layer name \"Sky\" (see layers.json)",
                   "scenes/s.json: /Two: layer: layer 40 is outside 0-31"}},
        FaultCase{"RuleFails", {}, probe("Root", R"("count": -2)"),
                  {"scenes/s.json: /Root: TestProbe.count: must not be negative"}},
        FaultCase{"RecordFileOfAnotherType",
                  {{"records/bad.json", R"({"record": "TestSpot", "fields": {}})"}},
                  probe("Root", R"("recipe": "records/bad.json")"),
                  {"records/bad.json: record: holds a TestSpot, but a TestRecipe is wanted here",
                   "scenes/s.json: /Root: TestProbe.recipe: record file \"records/bad.json\" cannot be used: it has "
                   "faults"}},
        FaultCase{"PrefabWithAbsoluteReference",
                  {{"prefabs/abs.json",
                    R"({"prefab": "abs", "root": {"name": "P", "components": [{"type": "TestProbe", "fields": {"target": "/P"}}]}})"}},
                  R"({"name": "A", "prefab": "prefabs/abs.json"})",
                  {"prefabs/abs.json: /P: TestProbe.target: \"/P\": a prefab may only use relative references",
                   "scenes/s.json: /A: prefab: \"prefabs/abs.json\" cannot be used: it has faults"}},
        FaultCase{"OverrideOfMissingComponent", {{"prefabs/p.json", kPrefabProbe}},
                  R"({"name": "A", "prefab": "prefabs/p.json", "overrides": {"TestMarker": {}}})",
                  {"scenes/s.json: /A: overrides[\"TestMarker\"]: the prefab's root has no TestMarker component"}},
        FaultCase{"ComponentsThatAreNotComponents", {},
                  R"({"name": "Root", "components": [{"type": "TestMarker"}, 3, {"fields": {}}]})",
                  {"scenes/s.json: /Root: components[1]: expected {\"type\": ..., \"fields\": {...}}, found an integer",
                   "scenes/s.json: /Root: components[2]: a component needs a \"type\" name"}},
        FaultCase{"BadNames", {{"prefabs/p.json", kPrefabProbe}},
                  R"({"name": "Root", "children": [{"name": ""}, {"name": "a#b"}]},
                     {"name": 3, "prefab": "prefabs/p.json", "extra": 1})",
                  {"scenes/s.json: /Root/?: name: an object needs a non-empty name string",
                   "scenes/s.json: /Root/a#b: name: a name may not hold '/' or '#'",
                   "scenes/s.json: /?: name: a name is a non-empty string without '/' or '#'",
                   "scenes/s.json: /P: extra: unknown key of a prefab instance"}},
        FaultCase{"NumberListsWithOtherEntries", {},
                  probe("Root", R"("offset": [1, "x", 3])", R"(, "transform": {"position": [1, null, 3], "scale": [1, 1]})"),
                  {"scenes/s.json: /Root: transform.position: expected a list of 3 numbers, found a list",
                   "scenes/s.json: /Root: transform.scale: expected a list of 3 numbers, found a list",
                   "scenes/s.json: /Root: TestProbe.offset: expected a list of 3 numbers, found a list of 3"}},
        FaultCase{"OverrideOfUnknownField", {{"prefabs/p.json", kPrefabProbe}},
                  R"({"name": "A", "prefab": "prefabs/p.json", "overrides": {"TestProbe": {"count": 2, "nope": 1}}})",
                  {"scenes/s.json: /A: TestProbe.nope: unknown field"}},
        FaultCase{"NumbersNoLevelCanRun",
                  {{"prefabs/far.json",
                    R"({"prefab": "far", "root": {"name": "P", "transform": {"position": [0, -1e+308, 0]},
                        "components": [{"type": "TestProbe", "fields": {"speed": -1e+308, "offset": [1, 2, 1000001]}}]}})"}},
                  R"({"name": "A", "prefab": "prefabs/far.json"})",
                  {"prefabs/far.json: /P: transform.position: entry 1: -1e+308 is too large: numbers here lie within -1e6 to 1e6",
                   "prefabs/far.json: /P: TestProbe.speed: -1e+308 is too large: numbers here lie within -1e6 to 1e6",
                   "prefabs/far.json: /P: TestProbe.offset: entry 2: 1000001 is too large: numbers here lie within -1e6 to 1e6",
                   "scenes/s.json: /A: prefab: \"prefabs/far.json\" cannot be used: it has faults"}},
        FaultCase{"ScalePastTheLargestNumber", {}, R"({"name": "A", "transform": {"scale": [1e7, 1, 1]}})",
                  {"scenes/s.json: /A: transform.scale: entry 0: 10000000.0 is too large: numbers here lie within -1e6 to 1e6"}}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST_F(SceneLoaderTest, ReportsEveryFaultOfAFileAtOnceAndLeavesNothing) {
  Faults faults;
  EXPECT_FALSE(load(scene(probe("Good", R"("count": 1, "other": ".")") + "," +
                          probe("Bad", R"("count": true, "target": "/Gone", "nope": 1)",
                                R"(, "children": [{"name": "Kid", "components": [{"type": "Missing"}]}])")),
                    faults));
  EXPECT_THAT(faults.lines(), ElementsAre("scenes/s.json: /Bad/Kid: Missing: unknown component type",
                                          "scenes/s.json: /Bad: TestProbe.count: expected an integer, found a bool",
                                          "scenes/s.json: /Bad: TestProbe.nope: unknown field",
                                          "scenes/s.json: /Bad: TestProbe.target: \"/Gone\": no such object"));
  EXPECT_EQ(engine.world().objectCount(), 0u);
  EXPECT_TRUE(Probe::awakes().empty());
  engine.tick();
  EXPECT_TRUE(Probe::awakes().empty());
}

TEST_F(SceneLoaderTest, NumbersAtTheLargestSceneMagnitudeStillLoad) {
  Faults faults;
  ASSERT_TRUE(load(scene(R"({"name": "Edge", "transform": {"position": [-1e6, 1e6, 0]}, "components": [{"type": "TestProbe",
                              "fields": {"speed": -1e6, "offset": [1e6, 0, -1e6]}}]})"),
                   faults))
      << faults.lines().front();
  EXPECT_EQ(probeAt("/Edge").speed, -1e6f);
  EXPECT_EQ(probeAt("/Edge").offset, glm::vec3(1e6f, 0, -1e6f));
}

// Past a few children a parent's are looked up by name through a table: the first child of a
// name still wins, and every root of a name is still tried, as World::find does.
TEST_F(SceneLoaderTest, ReferencesAmongManySiblingsAndRootsOfOneNameFindWhatAPathNames) {
  std::string row;
  for (int i = 0; i < 20; ++i) row += probe("C" + std::to_string(i), R"("label": "c)" + std::to_string(i) + "\"") + ",";
  row += probe("Twin", R"("label": "first")") + "," + probe("Twin", R"("label": "second")") + ",";
  row += probe("Asker", R"("other": "../Twin", "target": "../C17")");
  Faults faults;
  ASSERT_TRUE(load(scene(R"({"name": "Dup"},)"
                         R"({"name": "Dup", "children": [)" + probe("Leaf", R"("label": "leaf")") + "]}," +
                         R"({"name": "Row", "children": [)" + row + "]}," +
                         probe("Far", R"("other": "/Dup/Leaf", "target": "/Row/C3")")),
                   faults))
      << faults.lines().front();
  const Probe& asker = probeAt("/Row/Asker");
  ASSERT_TRUE(asker.other);
  EXPECT_EQ(asker.other->label, "first");
  ASSERT_TRUE(asker.target);
  EXPECT_EQ(asker.target->name(), "C17");
  const Probe& far = probeAt("/Far");
  ASSERT_TRUE(far.other);
  EXPECT_EQ(far.other->label, "leaf");
  ASSERT_TRUE(far.target);
  EXPECT_EQ(far.target->transform().parent(), &find("/Row").transform());

  Faults missing;
  files.write("scenes/lost.json", scene(probe("Lost", R"("other": "/Row/C20")")));
  EXPECT_FALSE(loader.loadFile(engine.world(), "scenes/lost.json", missing));
  EXPECT_THAT(missing.lines(), ElementsAre("scenes/lost.json: /Lost: TestProbe.other: \"/Row/C20\": no such object"));
}

TEST_F(SceneLoaderTest, ReadsEveryKindOfFieldAndAwakesAfterReferences) {
  Faults faults;
  ASSERT_TRUE(load(scene(probe("Root",
                               R"("flag": true, "count": -0, "speed": 2.5, "label": "hi", "offset": [1, 2, 3],
                                  "turn": [0, 90, 0], "flavor": "sour", "mask": ["Food", 3], "target": "Kid",
                                  "other": "Kid", "cam": "/Cam", "recipe": "records/sweet.json",
                                  "spots": [{"point": "Kid/..", "speed": 4}],
                                  "onPoke": [{"target": "/Root/Kid#TestProbe", "method": "Poke"}])",
                               R"(, "children": [)" + probe("Kid", R"("flavor": 1, "mask": 12, "recipe": "records/sweet.json")") +
                                   "]") +
                         R"(, {"name": "Cam", "layer": "Food", "components": [{"type": "Camera", "fields": {"fieldOfView": 40}}]})"),
                   faults))
      << faults.lines().front();
  Probe& root = probeAt("/Root");
  Probe& kid = probeAt("/Root/Kid");
  EXPECT_TRUE(root.flag);
  EXPECT_EQ(root.speed, 2.5f);
  EXPECT_EQ(root.label, "hi");
  EXPECT_EQ(root.offset, glm::vec3(1, 2, 3));
  EXPECT_NEAR(glm::dot(root.turn, math::fromEuler({0, 90, 0})), 1.0f, 1e-6);
  EXPECT_EQ(root.flavor, Flavor::sour);
  EXPECT_EQ(kid.flavor, Flavor::sweet);
  EXPECT_EQ(Registry::enumName(root.flavor), "sour");
  EXPECT_EQ(root.mask.bits, (1u << 5) | (1u << 3));
  EXPECT_EQ(kid.mask.bits, 12u);
  EXPECT_EQ(root.target.get(), &find("/Root/Kid"));
  EXPECT_EQ(root.other.get(), &kid);
  EXPECT_EQ(root.cam.get(), find("/Cam").getComponent<Camera>());
  EXPECT_EQ(root.cam->fieldOfView, 40.0f);
  EXPECT_EQ(find("/Cam").layer(), 5);
  ASSERT_EQ(root.spots.size(), 1u);
  EXPECT_EQ(root.spots[0].point.get(), &find("/Root"));
  EXPECT_EQ(root.spots[0].speed, 4.0f);
  ASSERT_TRUE(root.recipe);
  EXPECT_EQ(root.recipe->price, 30);
  EXPECT_EQ(root.recipe->flavors, (std::vector<Flavor>{Flavor::sweet, Flavor::sour}));
  EXPECT_EQ(root.recipe.get(), kid.recipe.get()) << "one record file is shared";
  ASSERT_EQ(root.onPoke.size(), 1u);
  root.onPoke[0].invoke();
  EXPECT_EQ(kid.pokes, 1);
  EXPECT_THAT(Probe::awakes(), ElementsAre("/Root+", "/Root/Kid-"));
}

TEST_F(SceneLoaderTest, RefFieldsPickTheComponentOfTheirType) {
  Faults faults;
  ASSERT_TRUE(load(scene(probe("Root", R"("other": "/X")") + "," + probe("Two", R"("other": "/X#TestDerivedProbe")") +
                         R"(, {"name": "X", "components": [{"type": "TestMarker"}, {"type": "TestProbe"},
                              {"type": "TestDerivedProbe", "fields": {"count": 3, "extra": 1.5}}]})"),
                   faults))
      << faults.lines().front();
  GameObject& x = find("/X");
  Probe* first = dynamic_cast<Probe*>(x.components()[1].get());
  auto* derived = dynamic_cast<DerivedProbe*>(x.components()[2].get());
  EXPECT_EQ(probeAt("/Root").other.get(), first);
  EXPECT_EQ(probeAt("/Two").other.get(), derived);
  EXPECT_EQ(derived->count, 3) << "a derived type reads its base's fields";
  EXPECT_EQ(derived->extra, 1.5f);
}

TEST_F(SceneLoaderTest, PrefabInstancesTakeOverridesAndKeepTheirRelativeReferences) {
  files.write("prefabs/box.json", R"({"prefab": "box", "root": {
      "name": "Box", "transform": {"position": [0, 1, 0], "scale": [2, 2, 2]},
      "components": [{"type": "TestProbe", "fields": {"count": 1, "label": "base", "other": "Lid"}}],
      "children": [)" + probe("Lid", R"("label": "lid", "other": "..")") + "]}}");
  Faults faults;
  ASSERT_TRUE(load(scene(R"({"name": "A", "prefab": "prefabs/box.json", "transform": {"position": [5, 0, 0]},
                             "overrides": {"TestProbe": {"count": 5}, "Lid#TestProbe": {"label": "kid"}}},
                            {"name": "B", "prefab": "prefabs/box.json", "active": false,
                             "children": [{"name": "Extra"}]})"),
                   faults))
      << faults.lines().front();
  Probe& a = probeAt("/A");
  Probe& b = probeAt("/B");
  EXPECT_EQ(a.count, 5);
  EXPECT_EQ(a.label, "base");
  EXPECT_EQ(b.count, 1);
  EXPECT_EQ(probeAt("/A/Lid").label, "kid");
  EXPECT_EQ(probeAt("/B/Lid").label, "lid");
  EXPECT_EQ(a.transform().localPosition(), glm::vec3(5, 0, 0));
  EXPECT_EQ(a.transform().localScale(), glm::vec3(2)) << "parts of the transform not overridden stay";
  EXPECT_EQ(a.other.get(), &probeAt("/A/Lid"));
  EXPECT_EQ(b.other.get(), &probeAt("/B/Lid"));
  EXPECT_EQ(probeAt("/B/Lid").other.get(), &b);
  EXPECT_FALSE(find("/B").activeSelf());
  EXPECT_NE(engine.world().find("/B/Extra"), nullptr);
  EXPECT_THAT(Probe::awakes(), ElementsAre("/A+", "/A/Lid+"));
}

TEST_F(SceneLoaderTest, OverridesSetFieldsThePrefabLeftUnsetAlsoThoseOfABaseType) {
  files.write("prefabs/d.json", R"({"prefab": "d", "root": {"name": "D", "components": [
      {"type": "TestDerivedProbe", "fields": {"label": "prefab"}}]}})");
  Faults faults;
  ASSERT_TRUE(load(scene(R"({"name": "A", "prefab": "prefabs/d.json",
                             "overrides": {"TestDerivedProbe": {"extra": 2.5, "count": 4}}},
                            {"name": "B", "prefab": "prefabs/d.json"})"),
                   faults))
      << faults.lines().front();
  auto& a = dynamic_cast<DerivedProbe&>(*find("/A").components()[0]);
  auto& b = dynamic_cast<DerivedProbe&>(*find("/B").components()[0]);
  EXPECT_EQ(a.count, 4);
  EXPECT_EQ(a.extra, 2.5f);
  EXPECT_EQ(a.label, "prefab");
  EXPECT_EQ(b.count, 0) << "an override is the instance's own";
  EXPECT_EQ(b.extra, 0.0f);
}

TEST_F(SceneLoaderTest, PrefabRefInstantiateKeepsTheRootsLocalPlacement) {
  files.write("prefabs/coal.json", R"({"prefab": "coal", "root": {
      "name": "Coal", "transform": {"position": [1, 2, 3], "euler": [0, 90, 0], "scale": [0.5, 0.5, 0.5]},
      "components": [{"type": "TestProbe", "fields": {"other": "."}}]}})");
  Faults faults;
  ASSERT_TRUE(load(scene(probe("Pouch", R"("spawn": "prefabs/coal.json")", R"(, "transform": {"position": [10, 0, 0]})")),
                   faults))
      << faults.lines().front();
  Probe& pouch = probeAt("/Pouch");
  GameObject* one = pouch.spawn.instantiate(&pouch.transform());
  GameObject* two = pouch.spawn.instantiate(&pouch.transform());
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_NE(one, two);
  EXPECT_EQ(one->transform().parent(), &pouch.transform());
  EXPECT_EQ(one->transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(one->transform().localScale(), glm::vec3(0.5f));
  EXPECT_NEAR(one->transform().localEulerAngles().y, 90.0f, 1e-3);
  EXPECT_NEAR(glm::distance(one->transform().position(), glm::vec3(11, 2, 3)), 0.0f, 1e-5);
  EXPECT_EQ(one->getComponent<Probe>()->other.get(), one->getComponent<Probe>());
  EXPECT_EQ(two->getComponent<Probe>()->other.get(), two->getComponent<Probe>());
  EXPECT_THAT(Probe::awakes(), ElementsAre("/Pouch-", "/Pouch/Coal+", "/Pouch/Coal+"));
}

TEST_F(SceneLoaderTest, AssetLinksLeavingTheFolderAreRefused) {
  const auto outside = files.root().parent_path() / (files.root().filename().string() + "_outside.json");
  std::ofstream(outside) << R"({"record": "TestRecipe", "fields": {}})";
  std::filesystem::create_directories(files.root() / "records");
  std::filesystem::create_symlink(outside, files.root() / "records" / "link.json");
  Faults faults;
  EXPECT_FALSE(load(scene(probe("Root", R"("recipe": "records/link.json")")), faults));
  EXPECT_THAT(faults.lines(), ElementsAre("scenes/s.json: /Root: TestProbe.recipe: \"records/link.json\" leaves the "
                                          "assets folder through a link"));
  std::filesystem::remove(outside);
}

TEST_F(SceneLoaderTest, LinksThatStayInsideTheFolderAreFollowed) {
  files.write("shared/recipe.json", R"({"record": "TestRecipe", "fields": {"price": 7}})");
  std::filesystem::create_directories(files.root() / "records");
  std::filesystem::create_symlink("../shared/recipe.json", files.root() / "records" / "file.json");
  std::filesystem::create_directory_symlink("shared", files.root() / "folder");
  for (const std::string path : {"records/file.json", "folder/recipe.json"}) {
    SCOPED_TRACE(path);
    std::string error;
    const auto real = assets.resolve(path, error);
    ASSERT_TRUE(real) << error;
    EXPECT_EQ(*real, std::filesystem::canonical(files.root() / "shared/recipe.json"));
  }
  Faults faults;
  EXPECT_TRUE(load(scene(probe("Root", R"("recipe": "folder/recipe.json")")), faults))
      << testing::PrintToString(faults.lines());
}

TEST_F(SceneLoaderTest, SceneLayerTableMustAgreeWithTheProject) {
  Faults faults;
  EXPECT_FALSE(load(R"({"scene": "s", "buildIndex": 1, "objects": [], "layers": {"5": "Food", "6": "Fire"}})", faults));
  EXPECT_THAT(faults.lines(),
              ElementsAre("scenes/s.json: layers.6: \"Fire\" disagrees with layers.json, which names it \"\""));
}

TEST_F(SceneLoaderTest, EngineLoadsScenesByBuildIndexAndLogsRefusals) {
  files.write("scenes/a.json", R"({"scene": "a", "buildIndex": 0, "objects": [{"name": "Start"}]})");
  files.write("scenes/b.json", scene(probe("Root", R"("count": "x")")));
  loader.install(engine);
  ScopedCapture errors(LogChannel::Error);
  EXPECT_TRUE(engine.loadSceneNow(0));
  EXPECT_NE(engine.world().find("/Start"), nullptr);
  EXPECT_FALSE(engine.loadSceneNow(1));
  EXPECT_THAT(errors.lines(), ElementsAre("scenes/b.json: /Root: TestProbe.count: expected an integer, found a string"));
  EXPECT_EQ(engine.world().objectCount(), 0u);
  errors.clear();
  EXPECT_FALSE(engine.loadSceneNow(2));
  EXPECT_THAT(errors.lines(), ElementsAre("scenes: no scene file has build index 2"));
}

TEST(Registry, SecondRegistrationIsAnErrorLineAndChangesNothing) {
  registerTestTypes();
  ScopedCapture errors(LogChannel::Error);
  struct Other : Component {
    int32_t x = 0;
  };
  Registry::instance().component<Other>("TestProbe").field("x", &Other::x);
  Registry::instance().component<Probe>("TestProbeAgain");
  EXPECT_EQ(errors.lines().size(), 2u);
  EXPECT_EQ(Registry::instance().find("TestProbe")->type, std::type_index(typeid(Probe)));
  EXPECT_EQ(Registry::instance().find("TestProbeAgain"), nullptr);
}

}  // namespace
