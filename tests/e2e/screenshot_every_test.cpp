/*
 * Replays a hand-written input recording headless and checks the screenshots against the run's own
 * trace. tapStart builds the recording, a header and then one JSON line per frame, and the run
 * writes t.jsonl and the shots folder from it. The levelState events in the trace give the
 * expected file names, which are compared with the folder before each PNG is decoded and checked
 * for size and colour.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "tests/e2e/process.h"

using ember::test::freshDir;
using ember::test::readLines;
using ember::test::runEmber;

namespace {

/// Scene 1 on a 540x960 screen, idle but for one tap on the start screen's Start button
/// (160 canvas units, 80 pixels here, below the middle of the screen) at frame 10.
std::string tapStart(int frames) {
  std::string text = R"({"ember-record":1,"seed":3,"scene":1,"fixedDt":true,"version":"hand","settings":{}})" "\n";
  for (int f = 1; f <= frames; ++f) {
    const bool down = f == 10, up = f == 11;
    // The screen is 960 high, so its middle is at 480 and 80 pixels below that is y = 400: y
    // counts up from the bottom edge. Only the press and release frames carry a touch.
    const std::string touches =
        down || up ? std::string(R"([{"id":0,"pos":[270,400],"delta":[0,0],"phase":")") + (down ? "began" : "ended") +
                         "\"}]"
                   : "[]";
    text += std::string("{\"down\":") + (down ? "true" : "false") + ",\"held\":" + (down ? "true" : "false") +
            ",\"up\":" + (up ? "true" : "false") + ",\"pos\":[270,400],\"touches\":" + touches +
            ",\"keys\":[],\"screen\":[540,960]}\n";
  }
  return text;
}

}  // namespace

TEST(ScreenshotEvery, EachLevelStateOfTheRunIsAPngOfTheWindowNamedInOrder) {
  const auto dir = freshDir("screenshot-every");
  std::ofstream(dir / "tap.jsonl", std::ios::binary) << tapStart(80);
  const auto r = runEmber("--headless --replay tap.jsonl --screenshot-every shots --trace t.jsonl --data-dir data", dir);
  if (r.exitCode == 2 && r.err.find("no window") != std::string::npos)
    GTEST_SKIP() << "no offscreen GL context on this machine: " << r.err;
  ASSERT_EQ(r.exitCode, 0) << r.err;

  std::vector<std::string> expected;
  for (const std::string& line : readLines(dir / "t.jsonl")) {
    const auto event = nlohmann::json::parse(line);
    if (event["event"] != "levelState") continue;
    char name[128];
    // Both numbers in the name start at 1: the first event, with level 0, gives 0001-level1- and
    // then the state's name.
    std::snprintf(name, sizeof name, "%04zu-level%d-%s.png", expected.size() + 1, event["level"].get<int>() + 1,
                  event["state"].get<std::string>().c_str());
    expected.emplace_back(name);
  }
  ASSERT_FALSE(expected.empty()) << "the tap did not start the level";
  EXPECT_EQ(expected[0], "0001-level1-GrillPrepCamTransitionState.png");
  std::set<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "shots"))
    written.insert(entry.path().filename().string());
  EXPECT_EQ(written, std::set<std::string>(expected.begin(), expected.end()));

  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load((dir / "shots" / name).string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // The kitchen is drawn, not a blank frame.
    std::set<uint32_t> colours;
    // Every 97th of the 518400 pixels gives 5345 samples, and since 540 is no multiple of 97 they
    // move across the columns from row to row.
    for (int i = 0; i < w * h; i += 97) colours.insert(pixels[4 * i] << 16 | pixels[4 * i + 1] << 8 | pixels[4 * i + 2]);
    EXPECT_GT(colours.size(), 20u);
    stbi_image_free(pixels);
  }
}
