#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_fixture.h"

using namespace ember;
using namespace datatest;
using testing::UnorderedElementsAre;

namespace {

TEST(CheckAssets, ChecksEverySceneAndPrefabWithoutRunningThem) {
  registerTestTypes();
  Probe::awakes().clear();
  TempAssets files;
  files.write("layers.json", R"({"5": "Food"})");
  files.write("scenes/a.json", R"({"scene": "a", "buildIndex": 0, "objects": [
      {"name": "Ok", "components": [{"type": "TestProbe", "fields": {"other": "."}}]}]})");
  files.write("scenes/b.json", R"({"scene": "b", "buildIndex": 0, "objects": [
      {"name": "Cam", "components": [{"type": "Camera", "fields": {"nearClip": 0}}]}]})");
  files.write("prefabs/unused.json", R"({"prefab": "u", "root": {"name": "U", "components": [
      {"type": "TestProbe", "fields": {"other": "../.."}}]}})");
  files.write("records/r.json", R"({"record": "TestRecipe", "fields": {"price": 1.5}})");
  EXPECT_THAT(checkAssets(files.root()),
              UnorderedElementsAre("scenes/b.json: buildIndex: 0 is already the build index of scenes/a.json",
                                   "scenes/b.json: /Cam: Camera.nearClip: must be above 0",
                                   "prefabs/unused.json: /U: TestProbe.other: \"../..\" climbs above the prefab's root",
                                   "records/r.json: TestRecipe.price: expected an integer, found a number"));
  EXPECT_TRUE(Probe::awakes().empty());
}

TEST(CheckAssets, RunsTheCheckersOfOtherAssetKinds) {
  static const bool once = (Registry::instance().assetChecker(
                                "testkind", [](Assets&, const std::string& path, Faults& faults) {
                                  faults.add(path, "", "", "seen by its checker");
                                }),
                            true);
  (void)once;
  TempAssets files;
  files.write("testkind/one.json", "{}");
  files.write("testkind/deep/two.json", "{}");
  files.write("testkind/notes.txt", "");
  EXPECT_THAT(checkAssets(files.root()),
              testing::ElementsAre("testkind/deep/two.json: seen by its checker", "testkind/one.json: seen by its checker"));
}

TEST(CheckAssets, ASoundTreeHasNoFaults) {
  registerTestTypes();
  TempAssets files;
  files.write("layers.json", "{}");
  files.write("prefabs/p.json", R"({"prefab": "p", "root": {"name": "P", "components": [{"type": "TestProbe"}]}})");
  files.write("scenes/a.json", R"({"scene": "a", "buildIndex": 0, "objects": [
      {"name": "A", "prefab": "prefabs/p.json", "overrides": {"TestProbe": {"spawn": "prefabs/p.json"}}}]})");
  EXPECT_TRUE(checkAssets(files.root()).empty());
}

}  // namespace
