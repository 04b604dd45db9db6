// Runs cut at a frame in the middle of a level, not at a level's end: the whole scene, with
// pieces in flight and contacts foreseen, is torn down at once. Under the sanitizer build
// these are the runs that show a teardown reading freed memory.
#include <gtest/gtest.h>

#include "tests/e2e/process.h"

namespace ember::test {
namespace {

TEST(CutRun, ARunEndedInTheMiddleOfALevelTearsDownCleanly) {
  const auto dir = freshDir("cut");
  // Coals pouring, firewood pushed, and a plate being served.
  for (const char* cut : {"--seed 7 --frames 250", "--seed 3 --frames 700", "--seed 1 --frames 1500"}) {
    const auto r = runEmber(std::string("--headless --autoplay 2 ") + cut, dir);
    EXPECT_EQ(r.exitCode, 0) << cut << "\n" << r.err;
    EXPECT_EQ(r.err, "") << cut;
  }
}

}  // namespace
}  // namespace ember::test
