#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "engine/sdk/sdk.h"
#include "game/ui/next_level_button.h"
#include "game/ui/splash_scene_manager.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using namespace ember::game;

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// Scene 0 is a start-up scene built as the shipped one is; scenes 1 to 3 are one object
/// each, named after their index, with a next-level control.
bool buildScene(World& w, int buildIndex) {
  w.beginBuild();
  if (buildIndex == 0) {
    auto& manager = w.createObject("SplashSceneManager").addComponent<SplashScene_Manager>();
    GameObject& attribution = w.createObject("AttributionSdk");
    attribution.addComponent<AttributionSdk>();
    manager.attributionSdkObject = &attribution;
    manager.analyticsSdkObject = &w.createObject("AnalyticsSdk");
    w.createObject("SplashScene");
  } else {
    w.createObject("Scene" + std::to_string(buildIndex)).addComponent<NextLevelButton>();
  }
  w.endBuild();
  return true;
}

class StartUp : public ::testing::Test {
 protected:
  StartUp() {
    analytics = &engine.addModule(std::make_unique<Analytics>(dir.path().string()));
    engine.addModule(std::make_unique<SocialSdk>());
    engine.setSceneBuilder(buildScene);
  }
  ~StartUp() override { Log::setDebugEnabled(true); }

  std::vector<nlohmann::json> events() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(analytics->filePath());
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  test::TempDir dir;
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  Analytics* analytics = nullptr;
};

TEST_F(StartUp, LoadsTheFirstGameSceneAtOnceKeepingTheManagerAndBothSdkHosts) {
  Time::setTargetFrameRate(-1);
  Log::setDebugEnabled(false);
  ScopedCapture debug(LogChannel::Debug);
  ASSERT_TRUE(engine.loadSceneNow(0));
  World& w = engine.world();

  engine.tick();
  EXPECT_EQ(Time::targetFrameRate(), 60);
  EXPECT_TRUE(Analytics::isInitialized());
  EXPECT_TRUE(Log::debugEnabled());
  EXPECT_EQ(w.activeScene(), 1);
  EXPECT_NE(w.find("/Scene1"), nullptr);
  EXPECT_EQ(w.find("/SplashScene"), nullptr);
  for (const char* kept : {"/SplashSceneManager", "/AttributionSdk", "/AnalyticsSdk"})
    EXPECT_NE(w.find(kept), nullptr) << kept;
  EXPECT_TRUE(debug.lines().empty());

  // The social SDK answers on the next frame.
  engine.tick();
  EXPECT_EQ(debug.lines(), std::vector<std::string>{"FacebookInitializationCompletedSuccessfully"});
}

TEST_F(StartUp, SendsTheStartEventOnce10SecondsLaterFromTheGameScene) {
  ASSERT_TRUE(engine.loadSceneNow(0));
  engine.tick();
  const double startedAt = Time::timeExact();
  ASSERT_EQ(engine.world().activeScene(), 1);

  while (Time::timeExact() + kFrame < startedAt + 10.0 - 1e-9) engine.tick();
  EXPECT_TRUE(events().empty()) << "at " << Time::timeExact() - startedAt << " s";
  engine.tick();
  ASSERT_EQ(events().size(), 1u);
  const nlohmann::json event = events()[0];
  EXPECT_EQ(event["event"], "progression");
  EXPECT_EQ(event["status"], "start");
  EXPECT_EQ(event["name"], "Game_Started");
  EXPECT_NEAR(event["time"].get<double>() - startedAt, 10.0, 0.001);

  // Another scene load and more time send nothing more.
  engine.world().find("/Scene1")->getComponent<NextLevelButton>()->goNextLevel();
  for (int i = 0; i < 15 * 60; ++i) engine.tick();
  EXPECT_EQ(engine.world().activeScene(), 2);
  EXPECT_EQ(events().size(), 1u);
}

TEST_F(StartUp, NextLevelCyclesTheGameScenesAndNeverReturnsToTheStartUpScene) {
  const std::vector<std::pair<int, int>> cycle = {{1, 2}, {2, 3}, {3, 1}};
  for (const auto& [from, to] : cycle) {
    SCOPED_TRACE(from);
    ASSERT_TRUE(engine.loadSceneNow(from));
    ScopedCapture debug(LogChannel::Debug);
    const std::string here = "/Scene" + std::to_string(from);
    engine.world().find(here)->getComponent<NextLevelButton>()->goNextLevel();
    EXPECT_EQ(debug.lines(), std::vector<std::string>{"4"});
    EXPECT_EQ(engine.world().activeScene(), from);  // the load waits for the end of the frame
    engine.tick();
    EXPECT_EQ(engine.world().activeScene(), to);
    EXPECT_NE(engine.world().find("/Scene" + std::to_string(to)), nullptr);
    EXPECT_EQ(engine.world().find(here), nullptr);
  }
}

}  // namespace
