// Two games on one data folder: the second is refused with one line naming the folder, and
// the first one's progress is whole. A killed game leaves the folder free.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/ember_child.h"
#include "tests/e2e/process.h"

namespace ember::test {
namespace {

TEST(DataDirLock, ASecondGameOnTheSameFolderIsRefusedAndAKilledOneLeavesItFree) {
  const auto dir = freshDir("lock");
  EmberChild first({"--headless", "--autoplay", "200", "--data-dir", "data"}, dir);
  ASSERT_TRUE(first.started());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!first.ended() && std::chrono::steady_clock::now() < deadline &&
         !std::filesystem::exists(dir / "data/settings.json"))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_FALSE(first.ended()) << readFile(dir / "err.txt");

  const auto second = runEmber("--headless --autoplay 4 --data-dir data", dir);
  EXPECT_EQ(second.exitCode, 2);
  EXPECT_EQ(second.err, "ember: the data folder data is in use by another ember; wait for it to end or give "
                        "another --data-dir\n");
  EXPECT_EQ(second.out, "");

  first.kill();
  first.wait();
  const auto third = runEmber("--headless --autoplay 1 --data-dir data", dir);
  EXPECT_EQ(third.exitCode, 0) << third.err;
}

}  // namespace
}  // namespace ember::test
