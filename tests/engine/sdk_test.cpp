#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/sdk/sdk.h"

using namespace ember;

namespace {

std::filesystem::path freshDirectory(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("ember_sdk_test_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(Analytics, ProgressionEventIsOneJsonLineWithGameTime) {
  const auto dir = freshDirectory("analytics");
  Engine engine({.fixedDeltaTime = true});
  auto& module = engine.addModule(std::make_unique<Analytics>(dir.string()));
  EXPECT_EQ(module.filePath(), (dir / "analytics.jsonl").string());
  ScopedCapture errors(LogChannel::Error);

  Analytics::progressionEvent(ProgressionStatus::Start, "Game_Started");
  ASSERT_EQ(errors.lines().size(), 1u);
  EXPECT_EQ(errors.lines()[0],
            "Analytics::progressionEvent(\"Game_Started\") before Analytics::initialize(); the event is dropped, "
            "initialise first");
  EXPECT_FALSE(std::filesystem::exists(module.filePath()));

  Analytics::initialize();
  EXPECT_TRUE(Analytics::isInitialized());
  for (int i = 0; i < 600; ++i) engine.tick();
  Analytics::progressionEvent(ProgressionStatus::Start, "Game_Started");
  engine.tick();
  Analytics::progressionEvent(ProgressionStatus::Complete, "Level_1");

  const auto lines = readLines(module.filePath());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], R"({"event":"progression","status":"start","name":"Game_Started","time":10.0,"frame":600})");
  const auto second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(second["status"], "complete");
  EXPECT_EQ(second["name"], "Level_1");
  EXPECT_EQ(second["frame"], 601);
  EXPECT_EQ(errors.lines().size(), 1u);
  std::filesystem::remove_all(dir);
}

TEST(Analytics, ALinkOrPipePlantedUnderItsFileIsNeverWrittenThrough) {
  struct Case {
    const char* name;
    void (*plant)(const std::filesystem::path& file, const std::filesystem::path& outside);
    const char* problem;
  };
  const Case cases[] = {
      {"a link to a file outside", [](const std::filesystem::path& file, const std::filesystem::path& outside) {
         std::filesystem::create_symlink(outside, file); }, "(it is a symbolic link)"},
      {"a hard link to a file outside", [](const std::filesystem::path& file, const std::filesystem::path& outside) {
         std::filesystem::create_hard_link(outside, file); }, "(it has more than one name, a hard link)"},
      {"a pipe nobody reads", [](const std::filesystem::path& file, const std::filesystem::path&) {
         ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, "No such device or address"},
      {"a folder", [](const std::filesystem::path& file, const std::filesystem::path&) {
         std::filesystem::create_directory(file); }, "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto root = freshDirectory("planted");
    const auto dir = root / "data";
    std::filesystem::create_directories(dir);
    const auto outside = root / "outside.txt";
    std::ofstream(outside) << "untouched\n";
    c.plant(dir / "analytics.jsonl", outside);
    Engine engine({.fixedDeltaTime = true});
    engine.addModule(std::make_unique<Analytics>(dir.string()));
    Analytics::initialize();
    ScopedCapture errors(LogChannel::Error);
    Analytics::progressionEvent(ProgressionStatus::Start, "Game_Started");
    EXPECT_EQ(readLines(outside), std::vector<std::string>{"untouched"});
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find("Analytics: cannot append to " + (dir / "analytics.jsonl").string()),
              std::string::npos) << errors.lines()[0];
    EXPECT_NE(errors.lines()[0].find(c.problem), std::string::npos) << errors.lines()[0];
    std::filesystem::remove_all(root);
  }
}

TEST(Analytics, WithoutTheModuleSaysHowToAddIt) {
  Engine engine({.fixedDeltaTime = true});
  ScopedCapture errors(LogChannel::Error);
  Analytics::initialize();
  EXPECT_FALSE(Analytics::isInitialized());
  ASSERT_EQ(errors.lines().size(), 1u);
  EXPECT_NE(errors.lines()[0].find("engine.addModule(std::make_unique<Analytics>(dataDir))"), std::string::npos);
}

namespace {
struct SplashLike : Component {
  std::vector<uint64_t>* calls;
  void start() override {
    SocialSdk::initialize([this] { calls->push_back(Time::frameCount()); });
    SocialSdk::initialize([this] { calls->push_back(1000); });
  }
};
}  // namespace

TEST(SocialSdk, CallbackRunsOnTheNextFrameAndOnlyOnce) {
  Engine engine({.fixedDeltaTime = true});
  engine.addModule(std::make_unique<SocialSdk>());
  ScopedCapture errors(LogChannel::Error);
  std::vector<uint64_t> calls;
  engine.world().beginBuild();
  engine.world().createObject("Splash").addComponent<SplashLike>().calls = &calls;
  engine.world().endBuild();

  engine.tick();  // start() asks in frame 1
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(SocialSdk::isInitialized());
  engine.tick();
  EXPECT_EQ(calls, std::vector<uint64_t>{2});
  EXPECT_TRUE(SocialSdk::isInitialized());
  for (int i = 0; i < 3; ++i) engine.tick();
  EXPECT_EQ(calls, std::vector<uint64_t>{2});
  ASSERT_EQ(errors.lines().size(), 1u);
  EXPECT_EQ(errors.lines()[0],
            "SocialSdk::initialize called again; the SDK initialises once per run and this callback is dropped");
}
