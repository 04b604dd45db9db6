#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_fixture.h"
#include "engine/data/scene_index.h"
#include "temp_dir.h"

using namespace ember;
using testing::ElementsAre;

namespace {

struct Case {
  const char* name;
  const char* text;
  std::optional<int> index;
  const char* fault;  ///< the one fault line, or null
};

TEST(SceneIndex, ReadsTheTopLevelBuildIndexFromTheStartOfTheFile) {
  const Case cases[] = {
      {"first key", R"({"buildIndex": 2, "objects": []})", 2, nullptr},
      {"after nested ones", R"({"scene": "s", "layers": {"buildIndex": 7}, "objects": [{"buildIndex": 8}], "buildIndex": 3})", 3, nullptr},
      {"broken after the index", R"({"scene": "s", "buildIndex": 1, "objects": [}})", 1, nullptr},
      {"zero", R"({"buildIndex": 0})", 0, nullptr},
      {"largest", R"({"buildIndex": 999})", 999, nullptr},
      {"missing", R"({"scene": "s", "objects": [{"buildIndex": 1}]})", std::nullopt,
       "scenes/x.json: buildIndex: a scene needs a build index 0-999"},
      {"negative", R"({"buildIndex": -1})", std::nullopt, "scenes/x.json: buildIndex: a scene needs a build index 0-999"},
      {"too large", R"({"buildIndex": 1000})", std::nullopt, "scenes/x.json: buildIndex: a scene needs a build index 0-999"},
      {"a string", R"({"buildIndex": "1"})", std::nullopt, "scenes/x.json: buildIndex: a scene needs a build index 0-999"},
      {"a fraction", R"({"buildIndex": 1.5})", std::nullopt, "scenes/x.json: buildIndex: a scene needs a build index 0-999"},
      {"a list", R"({"buildIndex": [1]})", std::nullopt, "scenes/x.json: buildIndex: a scene needs a build index 0-999"},
      {"not an object", R"([{"buildIndex": 1}])", std::nullopt, "scenes/x.json: buildIndex: a scene needs a build index 0-999"},
  };
  datatest::TempAssets files;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files.write("scenes/x.json", c.text);
    Faults faults;
    EXPECT_EQ(SceneIndex::read(AssetFolder(files.root()), "scenes/x.json", faults), c.index);
    if (c.fault)
      EXPECT_THAT(faults.lines(), ElementsAre(c.fault));
    else
      EXPECT_TRUE(faults.empty());
  }
}

TEST(SceneIndex, ABrokenOrMissingFileBeforeTheIndexIsAFault) {
  datatest::TempAssets files;
  files.write("scenes/x.json", R"({"scene": "s" "buildIndex": 1})");
  Faults faults;
  EXPECT_EQ(SceneIndex::read(AssetFolder(files.root()), "scenes/x.json", faults), std::nullopt);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_THAT(faults.lines()[0], testing::StartsWith("scenes/x.json: not valid JSON: "));
  Faults missing;
  EXPECT_EQ(SceneIndex::read(AssetFolder(files.root()), "scenes/none.json", missing), std::nullopt);
  EXPECT_THAT(missing.lines(), ElementsAre("scenes/none.json: \"scenes/none.json\": no such file in the assets folder"));
}

TEST(SceneIndex, ASceneThatLinksOutOfTheFolderIsRefusedUnread) {
  datatest::TempAssets files;
  ember::test::TempDir outside;
  std::filesystem::create_directories(files.root() / "scenes");
  ember::test::writeBytes(outside.path() / "elsewhere.json", R"({"buildIndex": 4})");
  std::filesystem::create_symlink(outside.path() / "elsewhere.json", files.root() / "scenes/link.json");
  Faults faults;
  EXPECT_EQ(SceneIndex::read(AssetFolder(files.root()), "scenes/link.json", faults), std::nullopt);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_THAT(faults.lines()[0], testing::StartsWith("scenes/link.json: \"scenes/link.json\""));
  EXPECT_THAT(faults.lines()[0], testing::HasSubstr("leaves the assets folder"));
}

}  // namespace
