// scripts/play on a machine without a display: the bot plays headless and the script names
// the folder that holds the screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  const std::string named = "screenshots: " + shots.string() + "\n";
  ASSERT_GE(out.size(), named.size()) << out;
  EXPECT_EQ(out.substr(out.size() - named.size()), named) << "the folder is named on the last line";
  std::ifstream png(shots / "final.png", std::ios::binary);
  std::string header(4, '\0');
  ASSERT_TRUE(png.read(header.data(), 4));
  EXPECT_EQ(header.substr(1, 3), "PNG");
  // One shot per level state of the level played, starting with the move to the grill, and one
  // of its end screen.
  EXPECT_TRUE(std::filesystem::exists(shots / "0001-level1-GrillPrepCamTransitionState.png"));
  EXPECT_TRUE(std::filesystem::exists(shots / "0009-level1-CookAndServeCompleteState.png"));
  EXPECT_TRUE(std::filesystem::exists(shots / "0010-level1-EndScreen.png")) << "the end screen, counted up";
  // The bot played its one level to the end screen's continue, in a data folder of its own.
  const nlohmann::json stored = ember::test::storedRecord(shots / "data");
  EXPECT_EQ(stored["currentLevelIndex"], 1);
  const ember::test::SceneEconomy economy = ember::test::firstSceneEconomy();
  if (!economy.rewards.empty()) {
    EXPECT_EQ(stored["moneyAmount"], economy.reward(0));
  }
}
