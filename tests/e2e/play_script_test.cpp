// scripts/play on a machine without a display: the bot plays headless, away from the player's
// own data, and the run ends with one line naming the levels, stars, money and the folder that
// holds the screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/e2e/process.h"
#include "tests/e2e/run_ledger.h"

using ember::test::freshDir;
using ember::test::readFile;

TEST(PlayScript, WithoutADisplayTheBotPlaysHeadlessAndTheScreenshotFolderIsNamed) {
  // The script builds and runs build/dev/ember; run it only when that is the program under test,
  // so that it finds nothing to build.
  const auto script = std::filesystem::path(EMBER_SOURCE_DIR) / "scripts" / "play";
  if (std::filesystem::weakly_canonical(EMBER_BINARY) !=
      std::filesystem::weakly_canonical(std::filesystem::path(EMBER_SOURCE_DIR) / "build" / "dev" / "ember"))
    GTEST_SKIP() << "scripts/play runs build/dev/ember, not " << EMBER_BINARY;
  const auto dir = freshDir("play-script");
  const auto shots = dir / "shots";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY EMBER_PLAY_LEVELS=1 EMBER_SHOTS_DIR='" +
                              shots.string() + "' '" + script.string() + "' >'" + (dir / "out.txt").string() +
                              "' 2>'" + (dir / "err.txt").string() + "' </dev/null";
  const int status = std::system(command.c_str());
  const std::string err = readFile(dir / "err.txt");
  if (err.find("no window could be opened") != std::string::npos)
    GTEST_SKIP() << "no offscreen GL context on this machine: " << err;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;

  const std::string out = readFile(dir / "out.txt");
  std::smatch summary;
  ASSERT_TRUE(std::regex_search(out, summary,
                                std::regex("ember: 1 level played, ([0-3]) of 3 stars, (-?[0-9]+) earned, money now "
                                           "(-?[0-9]+); screenshots in (.*)\n$")))
      << out;
  EXPECT_EQ(summary[4], shots.string()) << "the folder is named on the last line";
  std::ifstream png(shots / "final.png", std::ios::binary);
  std::string header(4, '\0');
  ASSERT_TRUE(png.read(header.data(), 4));
  EXPECT_EQ(header.substr(1, 3), "PNG");
  // One shot per level state of the level played, starting with the move to the grill, and one
  // of its end screen.
  EXPECT_TRUE(std::filesystem::exists(shots / "0001-level1-GrillPrepCamTransitionState.png"));
  EXPECT_TRUE(std::filesystem::exists(shots / "0009-level1-CookAndServeCompleteState.png"));
  EXPECT_TRUE(std::filesystem::exists(shots / "0010-level1-EndScreen.png")) << "the end screen, counted up";
  // The bot played its one level to three stars, in a data folder of its own that is gone.
  EXPECT_FALSE(std::filesystem::exists(shots / "data"));
  EXPECT_EQ(summary[1], "3");
  const ember::test::SceneEconomy economy = ember::test::firstSceneEconomy();
  if (!economy.rewards.empty()) {
    EXPECT_EQ(std::stoi(summary[3]), economy.reward(0));
  }
}
