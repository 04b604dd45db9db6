// SIGINT and SIGTERM in the middle of an autoplay run: the run stops after its frame, says
// how many of the asked levels it played, and exits with 128 + the signal's number; the store
// holds what the last save wrote.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "tests/e2e/ember_child.h"
#include "tests/e2e/process.h"

namespace ember::test {
namespace {

TEST(StopSignal, AnAutoplayStoppedByASignalSaysSoAndExitsWith128PlusItsNumber) {
  for (const auto& [signal, name] : {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGINT, "SIGINT"}}) {
    const auto dir = freshDir(std::string("stop-") + name);
    EmberChild run({"--headless", "--autoplay", "200", "--data-dir", "data"}, dir);
    ASSERT_TRUE(run.started());
    // Stopped once the first level's money is saved, well before the 200 levels.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!run.ended() && std::chrono::steady_clock::now() < deadline &&
           readFile(dir / "data/settings.json").find("moneyAmount\\\":250") == std::string::npos)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(run.ended()) << readFile(dir / "err.txt");
    run.signal(signal);
    run.wait();
    EXPECT_EQ(run.exitCode(), 128 + signal) << name;
    const std::string out = readFile(dir / "out.txt");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex(std::string("^ember: stopped by ") + name +
                                                     ": ([0-9]+) of 200 levels played, .*, money now ([0-9]+)\n$")))
        << out;
    EXPECT_LT(std::stoi(m[1]), 200);
    EXPECT_NE(readFile(dir / "data/settings.json").find("moneyAmount\\\":" + m[2].str()), std::string::npos)
        << "the store holds the money the summary names";
  }
}

}  // namespace
}  // namespace ember::test
