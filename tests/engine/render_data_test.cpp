// Render and animation components authored in scene files: meshes (primitives and mesh
// files), materials (files and inline), blend-shape weights, particle materials and
// animator controllers, with their faults and the checkers of their asset files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_fixture.h"
#include "engine/anim/anim.h"
#include "engine/data/mesh_file.h"
#include "engine/loop/engine.h"
#include "engine/render/render.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using namespace datatest;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// Counts how often an animation event reaches it, so a test can tell one call from none or from
// several.
struct Waver : Component {
  int waves = 0;
  void Wave() { ++waves; }
};

// The registry is shared by the whole process, while SetUp runs before each test. The static
// initialiser makes the registration happen on the first call only, and the comma expression gives
// it a value to store.
void registerWaver() {
  static const bool once =
      (Registry::instance().component<Waver>("RenderDataTestWaver").method("Wave", &Waver::Wave), true);
  (void)once;
}

// The objects are pasted in as text, so a caller with several of them has to put the commas
// between them itself.
std::string scene(const std::string& objects) {
  return R"({"scene": "s", "buildIndex": 1, "objects": [)" + objects + "]}";
}

std::string object(const std::string& name, const std::string& components) {
  return R"({"name": ")" + name + R"(", "components": [)" + components + "]}";
}

// The colour has three numbers on purpose: the loaded material must fill in an alpha of 1.
const char* kCoal = R"({"shader": "coal", "color": [0.2, 0.2, 0.2], "floats": {"FireAmount": 0.5}})";

/// A unit quad in the xy plane facing +z whose top edge rises by 2 at blend shape 0's full weight.
const char* kPouch = R"({
  "positions": [[-0.5, -0.5, 0], [0.5, -0.5, 0], [0.5, 0.5, 0], [-0.5, 0.5, 0]],
  "indices": [0, 1, 2, 0, 2, 3],
  "blendShapes": [{"name": "open", "positionDeltas": [[0, 0, 0], [0, 0, 0], [0, 2, 0], [0, 2, 0]]}]
})";

// No default state is named, so the animator has to start in the only state there is. The curve
// moves the child "Palm" and the event calls a method on the animator's own object, which lets one
// clip test both paths.
const char* kWaveController = R"({
  "parameters": [{"name": "Go", "type": "trigger"}],
  "clips": {"wave": {"length": 0.5, "curves": [
      {"path": "Palm", "property": "position", "keys": [{"time": 0, "value": [0, 1, 0]}]}],
    "events": [{"time": 0.1, "method": "Wave"}]}},
  "states": [{"name": "Waving", "clip": "wave"}]
})";

class RenderDataTest : public testing::Test {
 protected:
  void SetUp() override { registerWaver(); }
  // Each call overwrites the same scene file, which is why the expected fault lines begin with
  // "scenes/s.json". The result is the loader's own; details of a refusal are in the faults.
  bool load(const std::string& objects, Faults& faults) {
    files.write("scenes/s.json", scene(objects));
    return loader.loadFile(engine.world(), "scenes/s.json", faults);
  }
  template <class C>
  C& at(const std::string& path) {
    GameObject* o = engine.world().find(path);
    EXPECT_NE(o, nullptr) << path;
    C* c = o ? o->getComponent<C>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }

  // The order of these members matters: the assets need the folder's root, and the loader needs
  // the assets. They are destroyed in reverse, so the folder goes last.
  TempAssets files;
  Engine engine{{.fixedDeltaTime = true}};
  Assets assets{files.root()};
  SceneLoader loader{assets};
};

// A and B are loaded from the same text, so any difference between their materials comes from the
// instances and not from the data. C and D differ only in the number of segments.
TEST_F(RenderDataTest, MeshRendererTakesAPrimitiveAndMaterialsByPathAndInline) {
  files.write("materials/coal.json", kCoal);
  const std::string renderer = R"({"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [
      "materials/coal.json",
      {"shader": "food", "color": [1, 0, 0, 0.5], "floats": {"_CookAmount": 0.25}, "vectors": {"Tint": [1, 2, 3]}}]}})";
  const std::string rounded =
      R"({"type": "MeshRenderer", "fields": {"mesh": {"primitive": "roundedBox", "size": [2, 1, 1], "radius": 0.2}}})";
  const std::string smoother = R"({"type": "MeshRenderer", "fields": {"mesh": {"primitive": "roundedBox",
      "size": [2, 1, 1], "radius": 0.2, "segments": 6}}})";
  Faults faults;
  ASSERT_TRUE(load(object("A", renderer) + "," + object("B", renderer) + "," + object("C", rounded) + "," +
                       object("D", smoother),
                   faults))
      << testing::PrintToString(faults.lines());

  auto& a = at<MeshRenderer>("/A");
  auto& b = at<MeshRenderer>("/B");
  EXPECT_EQ(a.mesh(), primitives::shared("box"));
  ASSERT_EQ(a.materials().size(), 2u);
  const Material& coal = *a.materials()[0];
  EXPECT_EQ(coal.shader(), "coal");
  EXPECT_EQ(coal.name(), "coal");
  EXPECT_EQ(coal.color(), glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
  EXPECT_FLOAT_EQ(coal.getFloat("FireAmount"), 0.5f);
  const Material& food = *a.materials()[1];
  EXPECT_EQ(food.shader(), "food");
  EXPECT_EQ(food.color(), glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
  EXPECT_FLOAT_EQ(food.getFloat("_CookAmount"), 0.25f);
  // A vector of three numbers is filled up with 0, unlike a colour, whose missing alpha becomes 1.
  EXPECT_EQ(food.getVector("Tint"), glm::vec4(1.0f, 2.0f, 3.0f, 0.0f));

  // The file is shared through the cache; every renderer draws with instances of its own.
  EXPECT_EQ(a.sharedMaterials()[0], b.sharedMaterials()[0]);
  EXPECT_NE(a.materials()[0], b.materials()[0]);
  EXPECT_NE(a.materials()[1], b.materials()[1]);
  // Both kinds of material are changed on A, the one from a file and the inline one. B must keep
  // 0.5 and 0.25, and the shared material must keep its 0.5, or a change to one object would show
  // on others.
  a.materials()[0]->setFloat("FireAmount", 1.0f);
  a.materials()[1]->setFloat("_CookAmount", 0.9f);
  EXPECT_FLOAT_EQ(b.materials()[0]->getFloat("FireAmount"), 0.5f);
  EXPECT_FLOAT_EQ(b.materials()[1]->getFloat("_CookAmount"), 0.25f);
  EXPECT_FLOAT_EQ(a.sharedMaterials()[0]->getFloat("FireAmount"), 0.5f);

  const Bounds bounds = at<MeshRenderer>("/C").mesh()->bounds();
  // The size is the full outer extent and the radius rounds inwards: 2 stays 2 and does not grow
  // to 2.4 with a radius of 0.2.
  EXPECT_NEAR(bounds.max.x - bounds.min.x, 2.0f, 1e-5f);
  EXPECT_NEAR(bounds.max.y - bounds.min.y, 1.0f, 1e-5f);
  // Data may ask for a smoother mesh than the default.
  EXPECT_EQ(at<MeshRenderer>("/C").mesh()->indices, primitives::roundedBox({2, 1, 1}, 0.2f).indices);
  EXPECT_EQ(at<MeshRenderer>("/D").mesh()->indices, primitives::roundedBox({2, 1, 1}, 0.2f, 6).indices);
  // This comparison is strict so that 6 segments cannot be the default; otherwise the mesh of D
  // would look right even if the field were ignored.
  EXPECT_GT(at<MeshRenderer>("/D").mesh()->triangleCount(), at<MeshRenderer>("/C").mesh()->triangleCount());
}

// P and Q come from one prefab, and "Same" repeats its mesh text in the scene itself. All three
// must hold the very same mesh pointer, while another size must give another mesh. Half of the
// full width is the largest x, so 3 gives 1.5 and 4 gives 2.
TEST_F(RenderDataTest, APrimitiveObjectIsMadeOnceForItsInstancesAndItsTextAndNoOtherText) {
  const auto rounded = [](const std::string& size) {
    return R"({"type": "MeshRenderer", "fields": {"mesh": {"primitive": "roundedBox", "size": )" + size + "}}}";
  };
  files.write("prefabs/crate.json", R"({"prefab": "crate", "root": )" + object("Crate", rounded("[2, 1, 1]")) + "}");
  Faults faults;
  ASSERT_TRUE(load(R"({"prefab": "prefabs/crate.json", "name": "P"}, {"prefab": "prefabs/crate.json", "name": "Q"},)" +
                       object("Same", rounded("[2, 1, 1]")) + "," + object("Wider", rounded("[3, 1, 1]")),
                   faults))
      << testing::PrintToString(faults.lines());
  const auto mesh = at<MeshRenderer>("/P").mesh();
  EXPECT_EQ(at<MeshRenderer>("/Q").mesh(), mesh);
  EXPECT_EQ(at<MeshRenderer>("/Same").mesh(), mesh);
  EXPECT_NEAR(at<MeshRenderer>("/Wider").mesh()->bounds().max.x, 1.5f, 1e-5f);

  // Another file's value at the same place in the same shape of file is its own.
  files.write("scenes/t.json", scene(object("Wider", rounded("[4, 1, 1]"))));
  // The second world is separate, but the loader and its assets are the same, so anything they
  // kept from the first scene is still there when the second one is read. The last check shows
  // that the first world's mesh was not changed by it either.
  Engine other{{.fixedDeltaTime = true}};
  ASSERT_TRUE(loader.loadFile(other.world(), "scenes/t.json", faults)) << testing::PrintToString(faults.lines());
  const auto wider = other.world().find("/Wider")->getComponent<MeshRenderer>()->mesh();
  EXPECT_NEAR(wider->bounds().max.x, 2.0f, 1e-5f);
  EXPECT_NEAR(at<MeshRenderer>("/Wider").mesh()->bounds().max.x, 1.5f, 1e-5f);
}

TEST_F(RenderDataTest, SkinnedMeshRendererWithAnAuthoredBlendShapeMeshDeforms) {
  const TypeInfo* skinned = Registry::instance().find("SkinnedMeshRenderer");
  ASSERT_NE(skinned, nullptr);
  // The registered base has to be the same type entry as MeshRenderer, not merely one of equal
  // name, so the two pointers are compared.
  EXPECT_EQ(skinned->base, Registry::instance().find("MeshRenderer"));

  // The cast down is valid because the module was given a NullBackend just here. This backend
  // keeps the draw statistics that the test reads in place of pixels.
  auto& backend = static_cast<NullBackend&>(
      engine.addModule(std::make_unique<RenderModule>(std::make_unique<NullBackend>())).backend());
  files.write("meshes/pouch.json", kPouch);
  files.write("materials/coal.json", kCoal);
  Faults faults;
  // In the text the weights come before the mesh. More weights than blend shapes is a fault, so
  // this scene loads only if the count is compared once the mesh is known, whatever the order of
  // the fields.
  ASSERT_TRUE(load(object("Pouch", R"({"type": "SkinnedMeshRenderer", "fields": {
      "blendShapeWeights": [25], "mesh": "meshes/pouch.json", "materials": ["materials/coal.json"]}})"),
                   faults))
      << testing::PrintToString(faults.lines());
  auto& pouch = at<SkinnedMeshRenderer>("/Pouch");
  ASSERT_EQ(pouch.blendShapeCount(), 1);
  EXPECT_EQ(pouch.mesh()->name, "pouch");
  EXPECT_EQ(pouch.mesh()->blendShapes[0].name, "open");
  EXPECT_EQ(pouch.material().shader(), "coal");
  // Normals were left out: they come from the triangles.
  for (const glm::vec3& n : pouch.mesh()->normals) EXPECT_NEAR(glm::distance(n, glm::vec3(0, 0, 1)), 0.0f, 1e-6f);

  engine.tick();
  EXPECT_EQ(backend.stats().blendedDraws, 1u);
  EXPECT_NEAR(backend.stats().lastBlendedBounds.max.y, 1.0f, 1e-6f);  // 0.5 + 2 * 25 / 100
  // Weights are percentages: at 100 the top edge moves by the full 2, from 0.5 to 2.5. The draw
  // must follow a change made after loading, not just the weight from the scene.
  pouch.setBlendShapeWeight(0, 100.0f);
  engine.tick();
  EXPECT_NEAR(backend.stats().lastBlendedBounds.max.y, 2.5f, 1e-6f);
}

TEST_F(RenderDataTest, AnimatorPlaysAControllerFileSharedByItsUsers) {
  files.write("anim/wave.json", kWaveController);
  const std::string hand = R"({"name": "Hand", "components": [
      {"type": "Animator", "fields": {"controller": "anim/wave.json"}}, {"type": "RenderDataTestWaver"}],
      "children": [{"name": "Palm"}]})";
  // Starts before the load, so errors logged by the loader count as well as those from the ticks.
  ScopedCapture errors(LogChannel::Error);
  Faults faults;
  std::string other = hand;
  // The first "Hand" in the text is the object's name, so replacing those 4 characters renames the
  // object and leaves the rest equal.
  other.replace(other.find("Hand"), 4, "Other");
  ASSERT_TRUE(load(hand + "," + other, faults))
      << testing::PrintToString(faults.lines());
  auto& animator = at<Animator>("/Hand");
  // Both animators hold the same controller pointer, yet each must play it by itself: the counter
  // on Hand ends at 1, not at 2 as it would if the events of Other reached it too.
  EXPECT_EQ(animator.controller(), at<Animator>("/Other").controller());
  EXPECT_EQ(animator.controller()->name, "wave");
  // This is asked before the first tick, so the state has to be entered during the load.
  EXPECT_TRUE(animator.isInState("Waving"));
  // The controller was set once the child existed: its first pose is on it.
  EXPECT_EQ(engine.world().find("/Hand/Palm")->transform().localPosition(), glm::vec3(0, 1, 0));
  for (int i = 0; i < 20; ++i) engine.tick();
  EXPECT_EQ(at<Waver>("/Hand").waves, 1);
  EXPECT_TRUE(errors.lines().empty()) << testing::PrintToString(errors.lines());
}

// "Wave" is found on the Waver beside the animator and gives no line; only "Bow" is reported. A
// missing method thus stops the load and does not wait until the event is due.
TEST_F(RenderDataTest, AnAnimationEventWithoutAMethodOnItsObjectIsALoadFault) {
  files.write("anim/hand.json", R"({"clips": {"c": {"events": [{"time": 0.1, "method": "Wave"},
      {"time": 0.2, "method": "Bow"}]}}, "states": [{"name": "S", "clip": "c"}]})");
  Faults faults;
  EXPECT_FALSE(load(R"({"name": "Rig", "children": [)" +
                        object("Hand", R"({"type": "Animator", "fields": {"controller": "anim/hand.json"}},
                            {"type": "RenderDataTestWaver"})") +
                        "]}",
                    faults));
  EXPECT_THAT(faults.lines(), ElementsAre("scenes/s.json: /Rig/Hand: Animator.controller: animation event \"Bow\" "
                                          "names no registered method of a component on this object"));
  // The parent Rig has no fault of its own, but a refused scene leaves no object behind, not even
  // the sound ones.
  EXPECT_EQ(engine.world().objectCount(), 0u);
}

// One refused scene: the asset files to write first, the components of its single object "/O", and
// the complete list of fault lines in the order they must appear.
struct FaultCase {
  const char* name;
  std::map<std::string, std::string> files;
  std::string components;
  std::vector<std::string> lines;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// FaultCase. A failing case is then shown by its name.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class RenderDataFaultTest : public RenderDataTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(RenderDataFaultTest, RefusesTheScene) {
  const FaultCase& c = GetParam();
  for (auto& [path, text] : c.files) files.write(path, text);
  Faults faults;
  EXPECT_FALSE(load(object("O", c.components), faults));
  // The whole list is compared in order. Where an asset file has faults of its own, its lines come
  // first, followed by the scene line that says which field needed the file.
  EXPECT_EQ(faults.lines(), c.lines);
  EXPECT_EQ(engine.world().objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Data, RenderDataFaultTest,
    testing::Values(
        FaultCase{"MissingController", {}, R"({"type": "Animator", "fields": {"controller": "anim/none.json"}})",
                  {"scenes/s.json: /O: Animator.controller: \"anim/none.json\": no such file in the assets folder"}},
        FaultCase{"ControllerWithFaults",
                  {{"anim/bad.json", R"({"states": [{"name": "A"}], "defaultState": "B"})"}},
                  R"({"type": "Animator", "fields": {"controller": "anim/bad.json"}})",
                  {"anim/bad.json: default state \"B\" is not a state",
                   "scenes/s.json: /O: Animator.controller: controller \"anim/bad.json\" cannot be used: it has faults"}},
        FaultCase{"UnknownPrimitive", {}, R"({"type": "MeshRenderer", "fields": {"mesh": "donut"}})",
                  {"scenes/s.json: /O: MeshRenderer.mesh: \"donut\" is no primitive (box, sphere, cylinder, capsule, "
                   "plane, roundedBox, roundedCylinder)"}},
        FaultCase{"UnknownPrimitiveObject", {}, R"({"type": "MeshRenderer", "fields": {"mesh": {"primitive": "cone"}}})",
                  {"scenes/s.json: /O: MeshRenderer.mesh.primitive: \"cone\" is no primitive (box, sphere, cylinder, "
                   "capsule, plane, roundedBox, roundedCylinder)"}},
        FaultCase{"BadPrimitiveParameters", {},
                  R"({"type": "MeshRenderer", "fields": {"mesh": {"primitive": "box", "radius": 1, "size": 2}}})",
                  {"scenes/s.json: /O: MeshRenderer.mesh.radius: not a parameter of box",
                   "scenes/s.json: /O: MeshRenderer.mesh.size: expected a list of 3 numbers, found an integer"}},
        FaultCase{"MissingMeshFile", {}, R"({"type": "MeshRenderer", "fields": {"mesh": "meshes/none.json"}})",
                  {"scenes/s.json: /O: MeshRenderer.mesh: \"meshes/none.json\": no such file in the assets folder"}},
        FaultCase{"BrokenMeshBinaryWithNoJson",
                  {{"meshes/bad.mesh", "EMBERMSH\x01"}},
                  R"({"type": "MeshRenderer", "fields": {"mesh": "meshes/bad.json"}})",
                  {"meshes/bad.mesh: the version runs past the end of the file",
                   "scenes/s.json: /O: MeshRenderer.mesh: mesh \"meshes/bad.json\" cannot be used: it has faults"}},
        FaultCase{"BadMaterialFile",
                  {{"materials/bad.json", R"({"color": [1]})"}},
                  R"({"type": "MeshRenderer", "fields": {"materials": ["materials/bad.json"]}})",
                  {"materials/bad.json: \"color\" must be an array of 3 or 4 numbers",
                   "scenes/s.json: /O: MeshRenderer.materials[0]: material \"materials/bad.json\" cannot be used: it "
                   "has faults"}},
        FaultCase{"BadInlineMaterial", {},
                  R"({"type": "MeshRenderer", "fields": {"materials": [null, {"floats": {"Heat": "hot"}}]}})",
                  {"scenes/s.json: /O: MeshRenderer.materials[1]: inline material: float \"Heat\" must be a number"}},
        FaultCase{"ParticleMaterialOfTheWrongKind", {}, R"({"type": "ParticleSystem", "fields": {"material": 3}})",
                  {"scenes/s.json: /O: ParticleSystem.material: expected a material file path, an inline material "
                   "object or null, found an integer"}},
        FaultCase{"MoreWeightsThanBlendShapes", {},
                  R"({"type": "SkinnedMeshRenderer", "fields": {"mesh": "box", "blendShapeWeights": [10]}})",
                  {"scenes/s.json: /O: SkinnedMeshRenderer.blendShapeWeights: has 1 weights for the mesh's 0 blend "
                   "shapes"}}));

TEST_F(RenderDataTest, AMeshFileWhoseJsonIsNotThereIsReadFromItsBinary) {
  const auto shipped = std::filesystem::path(EMBER_SOURCE_DIR) / "assets";
  // Only the binary is copied into the test's folder, while the scene still asks for the .json
  // path. The loader therefore has to fall back to the file beside it.
  files.write("meshes/pouch.mesh", test::readBytes(shipped / "meshes/pouch.mesh"));
  Faults faults;
  ASSERT_TRUE(load(object("P", R"({"type": "MeshRenderer", "fields": {"mesh": "meshes/pouch.json"}})"), faults))
      << testing::PrintToString(faults.lines());
  Assets source(shipped);
  const auto json = source.load<MeshFile>("meshes/pouch.json", faults);
  ASSERT_TRUE(json);
  const auto mesh = at<MeshRenderer>("/P").mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->name, json->mesh->name);
  EXPECT_EQ(mesh->indices, json->mesh->indices);
  // Positions are compared without a tolerance, so the shipped binary must carry exactly the
  // numbers that the JSON path gives. For blend shapes only the count is compared.
  EXPECT_EQ(mesh->positions, json->mesh->positions);
  EXPECT_EQ(mesh->blendShapes.size(), json->mesh->blendShapes.size());
}

TEST_F(RenderDataTest, ParticleSystemTakesAMaterial) {
  Faults faults;
  ASSERT_TRUE(load(object("Smoke", R"({"type": "ParticleSystem", "fields": {"material": {"shader": "smoke"}}})"),
                   faults))
      << testing::PrintToString(faults.lines());
  const auto& material = at<ParticleSystem>("/Smoke").material;
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->shader(), "smoke");
}

// The checker runs on a folder alone, with no engine or scene. The list may come in any order but
// must be complete, so the files named "ok" also prove that good data gives no line.
TEST(RenderDataCheck, TheCheckersFindFaultsInAnimMaterialAndMeshFiles) {
  TempAssets files;
  files.write("anim/ok.json", R"({"states": [{"name": "Fan", "clip": "clips/fan.json"}]})");
  files.write("anim/clips/fan.json", R"({"length": 1})");
  // No state refers to this clip, yet it must be reported: files are found by walking the folder,
  // not by following references.
  files.write("anim/clips/bad.json", R"({"lenght": 1})");
  files.write("anim/hand.json", R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})");
  files.write("materials/ok.json", kCoal);
  files.write("materials/bad.json", R"({"shader": 1})");
  files.write("meshes/ok.json", kPouch);
  // Index 2 would also lie past the two positions, but only the malformed position is reported:
  // the indices are not judged against a list that could not be read.
  files.write("meshes/flat.json", R"({"positions": [[0, 0, 0], [1, 0]], "indices": [0, 1, 2]})");
  // With three vertices the valid indices are 0 to 2, so 3 is the smallest one that has to be
  // refused.
  files.write("meshes/holey.json", R"({"positions": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "indices": [0, 1, 3]})");
  EXPECT_THAT(checkAssets(files.root()),
              UnorderedElementsAre(
                  "anim/clips/bad.json: unknown key \"lenght\" (expected name, length, loop, curves, events)",
                  "anim/hand.json: transitions[0]: transition to unknown state \"B\"",
                  "materials/bad.json: \"shader\" must be a string",
                  "meshes/flat.json: Mesh.positions[1]: expected a list of 3 numbers, found a list of 2",
                  "meshes/holey.json: the mesh has index 3 past its 3 vertices"));
}

}  // namespace
