#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/e2e/process.h"
#include "tests/e2e/run_ledger.h"

using ember::test::freshDir;
using ember::test::readLines;
using ember::test::runEmber;

TEST(Cli, HeadlessRunExitsCleanlyAndTracesTheSceneLoad) {
  const auto dir = freshDir("headless");
  const auto r = runEmber("--headless --frames 120 --fixed-dt --data-dir data --log - --trace t.jsonl", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  bool sawLoad = false;
  for (const std::string& line : readLines(dir / "t.jsonl")) {
    const auto event = nlohmann::json::parse(line);  // every trace line is one JSON object
    if (event["event"] == "sceneLoad" && event["buildIndex"] == 0 && event["ok"] == true) sawLoad = true;
  }
  EXPECT_TRUE(sawLoad);
}

// Each bad command line ends the run with exit code 2 and one line that says, in words, what
// was wrong and what would be right.
TEST(Cli, BadArgumentsExitWithCodeTwoAndOneLineInWords) {
  const auto dir = freshDir("badargs");
  struct Case {
    const char* args;
    const char* line;
  };
  const Case cases[] = {
      {"--bogus", "ember: The following argument was not expected: --bogus (see --help)"},
      {"--frames 0", "ember: --frames: '0' is not a whole number of 1 or more (see --help)"},
      {"--frames lots", "ember: --frames: 'lots' is not a whole number of 1 or more (see --help)"},
      {"--frames 1.5", "ember: --frames: '1.5' is not a whole number of 1 or more (see --help)"},
      {"--scene 9", "ember: --scene: '9' is not a whole number from 0 to 3 (see --help)"},
      {"--scene x", "ember: --scene: 'x' is not a whole number from 0 to 3 (see --help)"},
      {"--seconds -1", "ember: --seconds: '-1' is not a number of seconds above 0 (see --help)"},
      {"--seconds nan", "ember: --seconds: 'nan' is not a number of seconds above 0 (see --help)"},
      {"--seconds 1e999", "ember: --seconds: '1e999' is not a number of seconds above 0 (see --help)"},
      {"--seed -3", "ember: --seed: '-3' is not a whole number of 0 or more (see --help)"},
      {"--seed 99999999999999999999",
       "ember: --seed: '99999999999999999999' is too large; the largest is 18446744073709551615 (see --help)"},
      {"--autoplay 0", "ember: --autoplay: '0' is not a whole number of 1 or more (see --help)"},
      {"--autoplay 9999999999", "ember: --autoplay: '9999999999' is too large; the largest is 2147483647 (see --help)"},
      {"--bot-skill lazy", "ember: --bot-skill: lazy not in {perfect,sloppy,random} (see --help)"},
      {"--log", "ember: --log: needs a value (see --help)"},
      {"--scene 1 --scene 2", "ember: --scene: given more than once; give it once (see --help)"},
      {"--size 3x", "ember: --size: '3x' is not WIDTHxHEIGHT, e.g. 540x960 (see --help)"},
      {"--size 0x960", "ember: --size: '0x960' is not WIDTHxHEIGHT, e.g. 540x960 (see --help)"},
      {"--size 540x960x2", "ember: --size: '540x960x2' is not WIDTHxHEIGHT, e.g. 540x960 (see --help)"},
      {"--headless --frames 1 --size 99999x99999",
       "ember: --size: '99999x99999' is larger than any screen (at most 16384 pixels a side) (see --help)"},
      {"--size 540x16385", "ember: --size: '540x16385' is larger than any screen (at most 16384 pixels a side) (see --help)"},
      {"--assets /nonexistent/ember-assets",
       "ember: --assets: Directory does not exist: /nonexistent/ember-assets (see --help)"},
      {"--headless --frames 1 --log /nonexistent/dir/ember.log",
       "ember: cannot write the log file '/nonexistent/dir/ember.log'"},
      {"--headless --frames 1 --trace /nonexistent/dir/t.jsonl",
       "ember: cannot write the trace file '/nonexistent/dir/t.jsonl'"},
      {"--headless --frames 1 --screenshot-every /proc/ember-shots", nullptr},
      {"--headless --frames 1 --data-dir /proc/ember-data",
       "ember: data directory: cannot create /proc/ember-data (No such file or directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = runEmber(c.args, dir);
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_EQ(r.errLines()[0].rfind("ember: ", 0), 0u) << r.err;
    if (c.line) {
      EXPECT_EQ(r.errLines()[0], c.line);
    }
  }
}

// Runs that nobody plays by hand, given no --data-dir, keep to a temporary folder of their own
// and remove it: the player's own folder is never made, let alone written.
TEST(Cli, HeadlessAndBotRunsLeaveThePlayersOwnDataAlone) {
  const auto dir = freshDir("own-data");
  for (const char* args : {"--headless --frames 30", "--headless --autoplay 1 --fixed-dt --log game.log"}) {
    SCOPED_TRACE(args);
    std::filesystem::remove_all(dir / "home");
    std::filesystem::remove_all(dir / "tmp");
    std::filesystem::create_directories(dir / "home");
    std::filesystem::create_directories(dir / "tmp");
    const std::string env = "HOME='" + (dir / "home").string() + "' XDG_DATA_HOME='" + (dir / "home" / "data").string() +
                            "' TMPDIR='" + (dir / "tmp").string() + "' ";
    const auto r = runEmber(args, dir, env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir / "home")) << "nothing under the player's home";
    EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp")) << "the run's own folder is gone";
  }
  // The bot did play and save, into the folder that is now gone.
  const std::vector<std::string> log = readLines(dir / "game.log");
  EXPECT_NE(std::find(log.begin(), log.end(), "Player data saved."), log.end());
}

// An autoplay run ends with one line on stdout: levels, stars, money and the screenshots.
TEST(Cli, AnAutoplayRunEndsWithAOneLineSummary) {
  const auto dir = freshDir("summary");
  const auto r = runEmber("--headless --autoplay 2 --fixed-dt --data-dir data", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json stored = ember::test::storedRecord(dir / "data");
  EXPECT_EQ(r.out, "ember: 2 levels played, 6 of 6 stars, " + std::to_string(stored["moneyAmount"].get<int>()) +
                       " earned, money now " + std::to_string(stored["moneyAmount"].get<int>()) + "\n");
}

TEST(Cli, HeadlessScreenshotIsAPngOfTheWindowSizeLaidOutForIt) {
  const auto dir = freshDir("screenshot");
  const auto r =
      runEmber("--headless --frames 2 --size 120x200 --screenshot shot.png --record input.jsonl --data-dir data", dir);
  if (r.exitCode == 2 && r.err.find("no window") != std::string::npos)
    GTEST_SKIP() << "no offscreen GL context on this machine: " << r.err;
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream png(dir / "shot.png", std::ios::binary);
  std::string header(24, '\0');
  ASSERT_TRUE(png.read(header.data(), 24));
  EXPECT_EQ(header.substr(1, 3), "PNG");
  const auto be32 = [&header](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(header[at + i]);
    return v;
  };
  EXPECT_EQ(be32(16), 120u);
  EXPECT_EQ(be32(20), 200u);
  // The view and the UI are laid out for the window, not for a default screen.
  const std::vector<std::string> frames = readLines(dir / "input.jsonl");
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_NE(frames[2].find(R"("screen":[120,200])"), std::string::npos) << frames[2];
}

TEST(Cli, VersionAndHelp) {
  const auto dir = freshDir("version");
  const auto version = runEmber("--version", dir);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("ember ", 0), 0u);
  const auto help = runEmber("--help", dir);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--check-scenes"), std::string::npos);
}

TEST(Cli, CheckScenesReportsEveryFaultWithFileObjectAndField) {
  const auto dir = freshDir("check");
  const auto assets = dir / "assets";
  std::filesystem::create_directories(assets / "scenes");
  std::ofstream(assets / "scenes" / "bad.json") << R"({"scene": "bad", "buildIndex": 1, "objects": [
    {"name": "Root", "components": [{"type": "NoSuchThing"}]},
    {"name": "Lens", "components": [{"type": "Camera", "fields": {"fieldOfView": "wide", "focus": 1}}]},
    {"prefab": "../outside.json", "name": "Escape"}]})";
  const auto r = runEmber("--check-scenes --assets assets", dir);
  EXPECT_EQ(r.exitCode, 2);
  const std::string& err = r.err;
  EXPECT_NE(err.find("scenes/bad.json: /Root: NoSuchThing: unknown component type"), std::string::npos) << err;
  EXPECT_NE(err.find("scenes/bad.json: /Lens: Camera.fieldOfView: expected a number"), std::string::npos) << err;
  EXPECT_NE(err.find("scenes/bad.json: /Lens: Camera.focus: unknown field"), std::string::npos) << err;
  EXPECT_NE(err.find("../outside.json"), std::string::npos) << err;
  // The shipped tree is sound.
  EXPECT_EQ(runEmber("--check-scenes", dir).exitCode, 0);
}

TEST(Cli, ACorruptSettingsFileIsKeptAsideAndTheGameStarts) {
  const auto dir = freshDir("corrupt");
  std::filesystem::create_directories(dir / "data");
  const std::string garbage = "{\"udata\": \"{\\\"moneyAmount\\\":12";  // cut off mid-write by something else
  std::ofstream(dir / "data" / "settings.json", std::ios::binary) << garbage;
  const auto r = runEmber("--headless --frames 30 --data-dir data", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
    if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ember::test::readFile(aside[0]), garbage);  // nothing of the old file is lost
  EXPECT_NE(r.err.find("settings.json"), std::string::npos) << "the error log names the file";
  // The game went on with a new record.
  const auto settings = nlohmann::json::parse(ember::test::readFile(dir / "data" / "settings.json"));
  EXPECT_EQ(settings["udata"],
            R"({"moneyAmount":0,"currentLevelIndex":0,"unlockedFridgeBoxes":["meatBox","salmonBox","pepperBox","eggPlantBox"]})");
}
