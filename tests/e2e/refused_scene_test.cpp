// A game scene that the loader refuses ends the run: its faults on stderr and exit 2, not a
// game that waits for ever on nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/ember_child.h"
#include "tests/e2e/process.h"

namespace ember::test {
namespace {

TEST(RefusedScene, ABrokenContentFileEndsTheRunWithItsFaultsAndExitTwo) {
  const auto dir = freshDir("refused");
  std::filesystem::copy(EMBER_SOURCE_DIR "/assets", dir / "assets", std::filesystem::copy_options::recursive);
  std::ofstream(dir / "assets/materials/board.json", std::ios::trunc) << "{";
  // Scene 0 is sound and asks for scene 1, whose board refers to the broken material.
  EmberChild run({"--headless", "--autoplay", "1", "--assets", "assets", "--trace", "trace.jsonl"}, dir);
  ASSERT_TRUE(run.started());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!run.ended() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(run.ended()) << "the run went on after its scene was refused";
  EXPECT_EQ(run.exitCode(), 2);
  const std::string err = readFile(dir / "err.txt");
  EXPECT_NE(err.find("materials/board.json: not valid JSON"), std::string::npos) << err;
  EXPECT_NE(err.find("ember: scene 1 could not be loaded: 8 fault(s) (see the lines above)"), std::string::npos) << err;
  EXPECT_NE(readFile(dir / "trace.jsonl").find(R"("event":"sceneRefused","buildIndex":1)"), std::string::npos);
}

}  // namespace
}  // namespace ember::test
