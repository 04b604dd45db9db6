// Content files that once aborted the game or hung the checker: each must come out as fault
// lines naming the file, the object path and the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "data_fixture.h"
#include "engine/core/json_text.h"
#include "engine/data/check_assets.h"

using namespace ember;
using namespace datatest;
using testing::Contains;
using testing::HasSubstr;

namespace {

std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(ContentFaults, BadFilesOfEveryKindAreRefusedWithFileAndField) {
  registerTestTypes();
  struct Case {
    const char* file;
    std::string text;
    const char* fault;
  };
  const std::string key = R"("keys": [{"time": 0, "value": [0, 0, 0]}])";
  const Case cases[] = {
      {"anim/name.json", R"({"name": 5, "states": [{"name": "A"}]})", "anim/name.json: name: must be a string"},
      {"anim/type.json", R"({"parameters": [{"name": "T", "type": 3}], "states": [{"name": "A"}]})",
       "anim/type.json: parameters[0].type: must be a string"},
      {"anim/path.json",
       R"({"states": [{"name": "A", "clip": {"curves": [{"path": 7, "property": "position", )" + key + "}]}}]}",
       "anim/path.json: states[0].clip.curves[0].path: must be a string of child names"},
      {"anim/property.json",
       R"({"states": [{"name": "A", "clip": {"curves": [{"path": "", "property": [], )" + key + "}]}}]}",
       "anim/property.json: states[0].clip.curves[0].property: must be \"position\", \"euler\" or \"scale\""},
      {"anim/clip.json", R"({"curves": [{"path": {}, "property": "scale", )" + key + "}]}",
       "anim/clip.json: curves[0].path: must be a string of child names"},
      {"scenes/huge.json", R"({"scene": "s", "buildIndex": 1e999, "objects": []})",
       "scenes/huge.json: not valid JSON: number overflow parsing '1e999'"},
      {"prefabs/deep.json", nested(100000),
       "prefabs/deep.json: not valid JSON: nested deeper than 128 levels"},
      {"materials/deep.json", R"({"name": "m", "params": )" + nested(200) + "}",
       "materials/deep.json: not valid JSON: nested deeper than 128 levels"},
      {"meshes/huge.json", R"({"positions": [[1e400, 0, 0]]})",
       "meshes/huge.json: not valid JSON: number overflow parsing '1e400'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempAssets files;
    files.write(c.file, c.text);
    EXPECT_THAT(checkAssets(files.root()), Contains(c.fault));
  }
}

TEST(ContentFaults, NestingIsCountedOutsideStringsOnly) {
  std::string error;
  const std::string brackets(500, '[');
  const auto inString = parseJsonText("{\"a\": \"" + brackets + "\"}", error);
  ASSERT_TRUE(inString) << error;
  EXPECT_EQ((*inString)["a"], brackets);
  EXPECT_TRUE(parseJsonText(nested(kJsonDepthLimit), error));
  EXPECT_FALSE(parseJsonText(nested(kJsonDepthLimit + 1), error));
  EXPECT_EQ(error, "not valid JSON: nested deeper than 128 levels");
}

TEST(ContentFaults, LinksAndPipesInTheAssetsFolderAreRefusedWithoutBlocking) {
  namespace fs = std::filesystem;
  registerTestTypes();
  TempAssets files;
  const fs::path outside = files.root().parent_path() / (files.root().filename().string() + "-outside.json");
  std::ofstream(outside) << R"({"curves": []})";
  files.write("anim/ctl.json", R"({"states": [{"name": "Out", "clip": "clips/out.json"},
      {"name": "Pipe", "clip": "clips/pipe.json"}]})");
  fs::create_directories(files.root() / "anim/clips");
  fs::create_symlink(outside, files.root() / "anim/clips/out.json");
  ASSERT_EQ(::mkfifo((files.root() / "anim/clips/pipe.json").c_str(), 0600), 0);
  fs::create_directories(files.root() / "scenes");
  fs::create_symlink("loop.json", files.root() / "scenes/loop.json");
  fs::create_directory_symlink("..", files.root() / "scenes/up");
  const auto faults = checkAssets(files.root());
  EXPECT_THAT(faults, Contains("anim/ctl.json: states[0].clip: \"anim/clips/out.json\" leaves the assets folder "
                               "through a link"));
  EXPECT_THAT(faults, Contains("anim/ctl.json: states[1].clip: \"anim/clips/pipe.json\": not a regular file"));
  EXPECT_THAT(faults, Contains("anim/clips/pipe.json: not a regular file (a pipe, a device, or a link that loops "
                               "or leads nowhere)"));
  EXPECT_THAT(faults, Contains("scenes/loop.json: not a regular file (a pipe, a device, or a link that loops or "
                               "leads nowhere)"));
  fs::remove(outside);
}

TEST(ContentFaults, ManyFaultLinesKeepTheirOrderAndAreReportedOnce) {
  Faults faults;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 200000; ++i) faults.add("f.json", "/O", "T.list[" + std::to_string(i) + "]", "bad");
  ASSERT_EQ(faults.size(), 200000u);
  EXPECT_EQ(faults.lines().front(), "f.json: /O: T.list[0]: bad");
  EXPECT_EQ(faults.lines().back(), "f.json: /O: T.list[199999]: bad");
}

TEST(ContentFaults, AHugeNameOrValueIsQuotedByItsStartOnly) {
  const std::string huge(1 << 20, 'k');
  TempAssets files;
  files.write("materials/open.json", "{\"" + huge);
  files.write("materials/key.json", "{\"name\": \"m\", \"" + huge + "\": 1}");
  const std::vector<std::string> lines = checkAssets(files.root());
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    EXPECT_LT(line.size(), 500u) << line.substr(0, 200);
    if (line.size() > 400) {
      EXPECT_THAT(line, HasSubstr(" bytes in all)"));
    }
  }

  Faults faults;
  faults.add("f.json", "/O", "T." + huge, "unknown field");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_THAT(faults.lines()[0], testing::StartsWith("f.json: /O: T.kkk"));
  EXPECT_THAT(faults.lines()[0], testing::EndsWith("\u2026 (" + std::to_string(huge.size() + 29) + " bytes in all)"));
  EXPECT_EQ(jsonQuoted(huge), "\"" + huge.substr(0, kQuotedPrefixBytes) + "\"\u2026 (1048576 bytes)");
  EXPECT_EQ(jsonQuoted("short"), "\"short\"");
}

TEST(ContentFaults, AByteOrderMarkIsAcceptedAsInTheSettingsFile) {
  TempAssets files;
  files.write("materials/marked.json", "\xEF\xBB\xBF{\"name\": \"m\"}");
  EXPECT_THAT(checkAssets(files.root()), testing::IsEmpty());
}

}  // namespace
