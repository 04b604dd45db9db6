// An assets folder without the scenes a run needs is refused at once, with one line.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/process.h"

using ember::test::freshDir;
using ember::test::runEmber;

namespace {

TEST(SceneSet, AFolderWithoutStartUpOrGameSceneIsRefusedWithOneLine) {
  struct Case {
    const char* name;
    std::vector<int> buildIndices;
    const char* args;
    const char* line;
  };
  // The autoplay case has the same scenes as startonly but asks for a played run instead of a
  // check, so both ways in must refuse with the same words.
  const Case cases[] = {
      {"empty", {}, "--check-scenes --assets assets", "ember: no scene in "},
      {"startonly", {0}, "--check-scenes --assets assets", "ember: no game scene (build index 1 or above) in "},
      {"gameonly", {1}, "--check-scenes --assets assets", "ember: no start-up scene (build index 0) in "},
      {"autoplay", {0}, "--headless --autoplay 1 --data-dir data --assets assets",
       "ember: no game scene (build index 1 or above) in "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = freshDir(std::string("sceneset-") + c.name);
    std::filesystem::create_directories(dir / "assets" / "scenes");
    // The scenes hold no objects, so buildIndex is what tells them apart; for the empty case the
    // loop writes nothing and the folder stays bare.
    for (int index : c.buildIndices)
      std::ofstream(dir / "assets" / "scenes" / ("s" + std::to_string(index) + ".json"))
          << R"({"scene": "s", "buildIndex": )" << index << R"(, "objects": []})";
    const auto r = runEmber(c.args, dir);
    EXPECT_EQ(r.exitCode, 2);
    // ASSERT ends the test on a wrong count because errLines()[0] needs a line to exist; the check
    // on it compares only the start of the line.
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_EQ(r.errLines()[0].rfind(c.line, 0), 0u) << r.err;
  }
}

}  // namespace
