#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/e2e/process.h"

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

TEST(Cli, BadArgumentsExitWithCodeTwoAndOneLine) {
  const auto dir = freshDir("badargs");
  const char* cases[] = {
      "--bogus",
      "--frames 0",
      "--frames lots",
      "--scene 9",
      "--seconds -1",
      "--size 3x",
      "--size 0x960",
      "--size 540x960x2",
      "--assets /nonexistent/ember-assets",
      "--headless --frames 1 --log /nonexistent/dir/ember.log",
      "--headless --frames 1 --trace /nonexistent/dir/t.jsonl",
      "--headless --frames 1 --screenshot-every /proc/ember-shots",
  };
  for (const char* args : cases) {
    SCOPED_TRACE(args);
    const auto r = runEmber(args, dir);
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_EQ(r.errLines()[0].rfind("ember: ", 0), 0u) << r.err;
  }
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
