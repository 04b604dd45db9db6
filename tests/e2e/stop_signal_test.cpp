// SIGINT and SIGTERM in the middle of an autoplay run: the run stops after its frame, says
// how many of the asked levels it played, and exits with 128 + the signal's number; the store
// holds what the last save wrote. In the middle of a scene load, which has no frame to end,
// the run ends at once with one line.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

#include <nlohmann/json.hpp>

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

/// The shipped assets in `dir`/assets, each game scene holding besides one prefab of `objects`
/// empty objects: its load takes a while after the prefab file is opened.
std::filesystem::path assetsWithALongLoad(const std::filesystem::path& dir, int objects) {
  const auto assets = dir / "assets";
  std::filesystem::copy(EMBER_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
  nlohmann::json padding = {{"prefab", "padding"}, {"root", {{"name", "Padding"}, {"children", nlohmann::json::array()}}}};
  for (int i = 0; i < objects; ++i) padding["root"]["children"].push_back({{"name", "P" + std::to_string(i)}});
  std::ofstream(assets / "prefabs/padding.json") << padding.dump();
  for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes")) {
    nlohmann::json scene = nlohmann::json::parse(readFile(entry.path()));
    if (scene["buildIndex"] == 0) continue;
    scene["objects"].push_back({{"name", "Padding"}, {"prefab", "prefabs/padding.json"}});
    std::ofstream(entry.path(), std::ios::trunc) << scene.dump();
  }
  return assets / "prefabs/padding.json";
}

TEST(StopSignal, ASignalDuringASceneLoadEndsTheRunAtOnceWithOneLine) {
  const auto dir = freshDir("stop-in-load");
  const auto padding = assetsWithALongLoad(dir, 300000);
  // As the game saves it after the first level.
  const std::string saved = R"({
  "learnedHints": "dragToGrill,turnOver,dragToPlate",
  "udata": "{\"moneyAmount\":250,\"currentLevelIndex\":1,\"unlockedFridgeBoxes\":[\"meatBox\",\"salmonBox\",\"pepperBox\",\"eggPlantBox\"]}"
}
)";
  for (const auto& [signal, name] : {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGINT, "SIGINT"}}) {
    SCOPED_TRACE(name);
    const auto data = dir / (std::string("data-") + name);
    std::filesystem::create_directories(data);
    std::ofstream(data / "settings.json") << saved;
    // The scene file is read by the look-up of build indexes too; the prefab only by the load.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, padding.c_str(), IN_OPEN), 0);
    EmberChild run({"--headless", "--autoplay", "1", "--assets", "assets", "--data-dir", data.string()}, dir);
    ASSERT_TRUE(run.started());
    pollfd opened{watch, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!run.ended() && std::chrono::steady_clock::now() < deadline && ::poll(&opened, 1, 20) == 0) {
    }
    ::close(watch);
    ASSERT_TRUE(opened.revents & POLLIN) << "the game scene's load never began: " << readFile(dir / "err.txt");
    run.signal(signal);
    run.wait();
    EXPECT_EQ(run.exitCode(), 128 + signal);
    EXPECT_EQ(readFile(dir / "err.txt"), "ember: stopped by a signal during a scene load\n");
    EXPECT_EQ(readFile(dir / "out.txt"), "");
    EXPECT_EQ(readFile(data / "settings.json"), saved) << "the store is as its last save left it";
    std::vector<std::string> stores;
    for (const auto& entry : std::filesystem::directory_iterator(data))
      if (entry.path().filename().string().starts_with("settings.json")) stores.push_back(entry.path().filename());
    EXPECT_EQ(stores, std::vector<std::string>{"settings.json"}) << "no temp file, nothing set aside";
  }
}

}  // namespace
}  // namespace ember::test
