#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/data.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "engine/sdk/sdk.h"
#include "game/register.h"
#include "game/ui/end_game_controller.h"
#include "game/ui/in_game_ui_controller.h"
#include "game/ui/splash_scene_manager.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using namespace ember::game;

namespace {

/// An overlay scene with every field of the screens' components authored; `stars` is the
/// JSON list of the end screen's stars.
std::string overlayScene(const std::string& stars) {
  return R"({"scene": "overlay", "buildIndex": 1, "objects": [
    {"name": "Overlay", "components": [
      {"type": "Canvas"},
      {"type": "InGameUIController", "fields": {
        "pickCompleteButton": "/Overlay/PickComplete#Button",
        "refillButton": "/Overlay/Refill#UIButtonController",
        "unlockBoxButton": "/Overlay/Unlock#UIButtonController",
        "moneyAmount": "/Overlay/Money#Text",
        "recepieParent": "/Overlay/Recepie",
        "recepieImage": "/Overlay/Recepie/Picture#Image",
        "openPouchTutorial": "/Overlay/PouchHint",
        "moveWoodsTutorial": "/Overlay/WoodHint",
        "fireMatchTutorial": "/Overlay/MatchHint",
        "handSwipeTutorial": "/Overlay/HandHint"}},
      {"type": "EndGameController", "fields": {
        "content": "/Overlay/End",
        "stars": )" + stars + R"(,
        "earnedAmount": "/Overlay/End/Earned#Text",
        "moneyParticle": "/Overlay/End/Burst#ParticleSystem",
        "moneyTargetField": "/Overlay/End/Wallet#ParticleForceField"}}],
     "children": [
      {"name": "PickComplete", "active": false, "components": [{"type": "Button"}]},
      {"name": "Refill", "active": false, "components": [
        {"type": "UIButtonController", "fields": {"costText": "/Overlay/Refill/Cost#Text"}}],
       "children": [{"name": "Cost", "components": [{"type": "Text"}]}]},
      {"name": "Unlock", "active": false, "components": [
        {"type": "UIButtonController", "fields": {"costText": "/Overlay/Unlock/Cost#Text"}}],
       "children": [{"name": "Cost", "components": [{"type": "Text"}]}]},
      {"name": "Money", "components": [{"type": "Text"}]},
      {"name": "Recepie", "children": [{"name": "Picture", "components": [{"type": "Image"}]}]},
      {"name": "PouchHint"}, {"name": "WoodHint"}, {"name": "MatchHint"}, {"name": "HandHint"},
      {"name": "End", "active": false, "children": [
        {"name": "Star1"}, {"name": "Star2"}, {"name": "Star3"},
        {"name": "Earned", "components": [{"type": "Text"}]},
        {"name": "Burst", "components": [{"type": "ParticleSystem"}]},
        {"name": "Wallet", "components": [{"type": "ParticleForceField"}]},
        {"name": "Next", "components": [{"type": "NextLevelButton"}, {"type": "Button", "fields": {
          "onClick": [{"target": "/Overlay/End/Next#NextLevelButton", "method": "goNextLevel"}]}}]}]}]}]})";
}

class UiAuthoring : public ::testing::Test {
 protected:
  UiAuthoring() { registerGameTypes(); }

  bool load(const std::string& text) {
    test::writeBytes(dir.path() / "scenes" / "overlay.json", text);
    Assets assets(dir.path());
    SceneLoader loader(assets);
    return loader.loadFile(engine.world(), "scenes/overlay.json", faults);
  }

  void SetUp() override { std::filesystem::create_directories(dir.path() / "scenes"); }

  test::TempDir dir;
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  Faults faults;
};

TEST_F(UiAuthoring, EveryFieldOfTheScreensIsReadFromTheSceneFile) {
  ASSERT_TRUE(load(overlayScene(R"(["/Overlay/End/Star1", "/Overlay/End/Star2", "/Overlay/End/Star3"])")))
      << faults.lines().front();
  World& w = engine.world();
  auto* ui = w.find("/Overlay")->getComponent<InGameUIController>();
  EXPECT_EQ(ui->pickCompleteButton.get(), w.find("/Overlay/PickComplete")->getComponent<Button>());
  EXPECT_EQ(ui->refillButton->costText.get(), w.find("/Overlay/Refill/Cost")->getComponent<Text>());
  EXPECT_EQ(ui->unlockBoxButton->costText.get(), w.find("/Overlay/Unlock/Cost")->getComponent<Text>());
  EXPECT_EQ(ui->moneyAmount.get(), w.find("/Overlay/Money")->getComponent<Text>());
  EXPECT_EQ(ui->recepieParent.get(), w.find("/Overlay/Recepie"));
  EXPECT_EQ(ui->recepieImage.get(), w.find("/Overlay/Recepie/Picture")->getComponent<Image>());
  EXPECT_EQ(ui->openPouchTutorial.get(), w.find("/Overlay/PouchHint"));
  EXPECT_EQ(ui->moveWoodsTutorial.get(), w.find("/Overlay/WoodHint"));
  EXPECT_EQ(ui->fireMatchTutorial.get(), w.find("/Overlay/MatchHint"));
  EXPECT_EQ(ui->handSwipeTutorial.get(), w.find("/Overlay/HandHint"));

  auto* screen = w.find("/Overlay")->getComponent<EndGameController>();
  EXPECT_EQ(screen->content.get(), w.find("/Overlay/End"));
  ASSERT_EQ(screen->stars.size(), 3u);
  EXPECT_EQ(screen->stars[2].get(), w.find("/Overlay/End/Star3"));
  EXPECT_EQ(screen->earnedAmount.get(), w.find("/Overlay/End/Earned")->getComponent<Text>());
  EXPECT_EQ(screen->moneyParticle.get(), w.find("/Overlay/End/Burst")->getComponent<ParticleSystem>());
  EXPECT_EQ(screen->moneyTargetField.get(), w.find("/Overlay/End/Wallet")->getComponent<ParticleForceField>());

  const auto& bindings = w.find("/Overlay/End/Next")->getComponent<Button>()->onClickBindings;
  ASSERT_EQ(bindings.size(), 1u);
  EXPECT_EQ(bindings[0].methodName(), "goNextLevel");
  EXPECT_TRUE(bindings[0].isSet());
}

TEST_F(UiAuthoring, AnEndScreenWithFewerThanThreeStarsRefusesTheFile) {
  EXPECT_FALSE(load(overlayScene(R"(["/Overlay/End/Star1", "/Overlay/End/Star2"])")));
  ASSERT_EQ(faults.lines().size(), 1u);
  EXPECT_EQ(faults.lines()[0],
            "scenes/overlay.json: /Overlay: EndGameController.stars: lists 2 star images; a result can earn three "
            "stars, so list at least three");
  EXPECT_EQ(engine.world().find("/Overlay"), nullptr);
}

// Times the serve's coins could not fly with are refused, each fault on its own line.
TEST_F(UiAuthoring, AServeRewardWithTimesNoCoinCanFlyRefusesTheFile) {
  EXPECT_FALSE(load(R"({"scene": "overlay", "buildIndex": 1, "objects": [
    {"name": "Overlay", "components": [{"type": "Canvas"},
      {"type": "ServeReward", "fields": {"coins": ["/Overlay/Coin#UiRect"], "moneyTarget": "/Overlay/Coin#UiRect",
        "coinFlightTime": 0, "swellTime": -1, "coinDelay": -0.5, "coinInterval": -0.1}}],
     "children": [{"name": "Coin", "components": [{"type": "UiRect"}]}]}]})"));
  const std::string at = "scenes/overlay.json: /Overlay: ServeReward.";
  EXPECT_EQ(faults.lines(), (std::vector<std::string>{at + "coinFlightTime: must be above 0 seconds",
                                                      at + "swellTime: must be above 0 seconds",
                                                      at + "coinDelay: must be 0 seconds or more",
                                                      at + "coinInterval: must be 0 seconds or more"}));
  EXPECT_EQ(engine.world().find("/Overlay"), nullptr);
}

TEST_F(UiAuthoring, TheShippedStartUpSceneHoldsTheManagerAndBothSdkHosts) {
  Assets assets(EMBER_SOURCE_DIR "/assets");
  SceneLoader loader(assets);
  ASSERT_TRUE(loader.load(engine.world(), 0, faults)) << faults.lines().front();
  GameObject* managerObject = engine.world().find("/SplashSceneManager");
  ASSERT_NE(managerObject, nullptr);
  auto* manager = managerObject->getComponent<SplashScene_Manager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->attributionSdkObject);
  EXPECT_NE(manager->attributionSdkObject->getComponent<AttributionSdk>(), nullptr);
  EXPECT_TRUE(manager->analyticsSdkObject);
  EXPECT_NE(manager->analyticsSdkObject.get(), manager->attributionSdkObject.get());
}

}  // namespace
