// A whole level played with the X server's mouse: under Xvfb the bot moves and clicks the
// pointer through XTest, and the game reads it back from its window's events like a person's
// mouse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/private_x_server.h"
#include "tests/e2e/process.h"
#include "tests/e2e/run_ledger.h"

using ember::test::freshDir;
using ember::test::readFile;
using ember::test::readLines;
using ember::test::runEmber;

namespace {

bool onPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

/// The log without the lines about the window, which a headless run does not have.
std::vector<std::string> gameLines(const std::filesystem::path& log) {
  std::vector<std::string> lines;
  for (const std::string& line : readLines(log))
    if (!line.starts_with("Window: ")) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(MouseBot, PlaysAWholeLevelThroughTheWindowsMouseWithoutAnErrorLine) {
  if (!onPath("Xvfb")) GTEST_SKIP() << "no Xvfb (scripts/setup installs it)";
  const auto dir = freshDir("mouse-bot");
  ember::test::PrivateXServer x;
  ASSERT_TRUE(x.start(320, 400)) << "Xvfb did not start on " << x.display();
  x.enter();
  // No sound card is needed: SDL's dummy audio keeps the sound system's own complaints out.
  // A small window keeps the software rasteriser of a machine without a GPU quick.
  const std::string command = "cd '" + dir.string() +
                              "' && SDL_AUDIODRIVER=dummy '" EMBER_BINARY
                              "' --autoplay 1 --bot-mouse --fixed-dt --size 180x320 --data-dir data "
                              "--log game.log --record mouse.jsonl >out.txt 2>err.txt </dev/null";
  const int status = std::system(command.c_str());
  const std::string err = readFile(dir / "err.txt");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
  EXPECT_EQ(err, "") << "error lines of the run";

  const nlohmann::json stored = ember::test::storedRecord(dir / "data");
  EXPECT_EQ(stored["currentLevelIndex"], 1) << "the level was played to the end screen's continue";
  const std::vector<std::string> log = gameLines(dir / "game.log");
  EXPECT_NE(std::find(log.begin(), log.end(), "Final result is :none"), log.end());

  // What the window read is what the game played: the recording holds the clicks, and a
  // headless replay of it plays the same level to the same log.
  int presses = 0;
  for (const std::string& line : readLines(dir / "mouse.jsonl"))
    if (line.find(R"("down":true)") != std::string::npos) ++presses;
  EXPECT_GT(presses, 5);
  const auto replayed = runEmber("--headless --replay mouse.jsonl --data-dir replay-data --log replay.log", dir);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_EQ(gameLines(dir / "replay.log"), log);
}

// In a window on a machine without a sound card the game says once that it runs silent, and
// the sound system's own complaints stay off stderr.
TEST(WindowRun, WithoutASoundCardOneLineSaysTheGameRunsSilent) {
  if (!onPath("Xvfb")) GTEST_SKIP() << "no Xvfb (scripts/setup installs it)";
  const auto dir = freshDir("silent");
  ember::test::PrivateXServer x;
  ASSERT_TRUE(x.start(320, 400)) << "Xvfb did not start on " << x.display();
  x.enter();
  const std::string command = "cd '" + dir.string() +
                              "' && SDL_AUDIODRIVER=alsa '" EMBER_BINARY
                              "' --frames 60 --fixed-dt --size 180x320 --data-dir data --trace t.jsonl "
                              ">out.txt 2>err.txt </dev/null";
  const int status = std::system(command.c_str());
  const std::string err = readFile(dir / "err.txt");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
  bool opened = false;
  for (const std::string& line : readLines(dir / "t.jsonl"))
    if (line.find(R"("event":"audioOutput","device":true)") != std::string::npos) opened = true;
  if (opened) GTEST_SKIP() << "this machine has a sound device";
  const std::vector<std::string> lines = ember::test::ProcessResult{0, "", err}.errLines();
  ASSERT_EQ(lines.size(), 1u) << err;
  EXPECT_EQ(lines[0].rfind("Audio: no sound device could be opened (", 0), 0u) << err;
  EXPECT_TRUE(lines[0].ends_with("); the game runs silent")) << err;
}
