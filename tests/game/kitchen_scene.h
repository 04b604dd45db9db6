#pragma once
// A game scene built in code for the level-flow tests: every station the level manager drives,
// wired as a scene file would wire them, plus scripted input and a trace of level states.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/store/settings_store.h"
#include "game/camera/camera_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_load.h"
#include "game/customers/customer.h"
#include "game/customers/customer_manager.h"
#include "game/flow/level_manager.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/fridge.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"
#include "game/kitchen/plate.h"
#include "game/stations/fire_wood.h"
#include "game/stations/fire_wood_manager.h"
#include "game/stations/hand.h"
#include "game/stations/match.h"
#include "game/stations/match_box.h"
#include "game/stations/pouch.h"
#include "game/ui/end_game_controller.h"
#include "game/ui/in_game_ui_controller.h"
#include "tests/engine/temp_dir.h"

namespace ember::game::testing {

/// Input frames queued by the test; an idle frame when the queue is empty.
class ScriptedInput : public InputSource {
 public:
  std::deque<InputFrame> queue;
  InputFrame next(uint64_t) override {
    if (queue.empty()) return {};
    InputFrame f = queue.front();
    queue.pop_front();
    return f;
  }
};

/// The pour itself comes with the pouch's own work; the tests end it by hand.
struct TestPouch : Pouch {
  void finishPour() { isPouchOutOfScene = true; }
};

struct TestCustomer : Customer {
  std::vector<std::pair<std::string, EndGameFeedback>> endings;
  void happyEnding(EndGameFeedback f) override {
    endings.emplace_back("happy", f);
    Customer::happyEnding(f);
  }
  void sadEnding(EndGameFeedback f) override {
    endings.emplace_back("sad", f);
    Customer::sadEnding(f);
  }
};

struct TestEndGame : EndGameController {
  struct Result {
    int32_t stars;
    int32_t money;
    double time;
  };
  std::vector<Result> results;
  void EnableEndGameContent(int32_t starCount, int32_t earnedMoney) override {
    results.push_back({starCount, earnedMoney, Time::timeExact()});
    EndGameController::EnableEndGameContent(starCount, earnedMoney);
  }
};

struct SceneSetup {
  int32_t levelIndex = 1;
  int32_t refreshGrillOnEachlevel = 3;
  int levelCount = 2;
};

class KitchenScene {
 public:
  explicit KitchenScene(SceneSetup setup = {}) : capture_(LogChannel::Trace) {
    // GameManager loads the record when it is created: the level index comes from the store.
    store = SettingsStore::open(dataDir.path());
    PlayerData record;
    record.currentLevelIndex = setup.levelIndex;
    store.set("udata", SaveLoad::convertJson(record));
    SettingsStore::setCurrent(&store);

    PhysicsWorld::install(engine);
    engine.setInputSource(&input);
    World& w = engine.world();
    w.beginBuild();
    gameManager = &w.createObject("Game").addComponent<GameManager>();

    auto& cams = w.createObject("Cameras");
    cameraManager = &cams.addComponent<CameraManager>();
    cameraManager->levelStartCam = &w.createObject("LevelStart", &cams.transform());
    cameraManager->grillPrepCam = &w.createObject("GrillPrep", &cams.transform());
    GameObject& pick = w.createObject("ProductPick", &cams.transform());
    pick.setActive(false);
    cameraManager->productPickCam = &pick;
    cameraManager->cookingCam = &w.createObject("Cooking", &cams.transform());

    auto& grillObject = w.createObject("Grill");
    grill = &grillObject.addComponent<Grill>();
    auto& gridObject = w.createObject("Grid", &grillObject.transform());
    grid = &gridObject.addComponent<Grid>();
    grid->openCloseSpeed = 120.0f;
    grillSlot = &slot(gridObject, "GrillSlot", PlacementSurface::grill);
    grid->placementPoints = {grillSlot};
    grill->currentGrid = grid;
    grill->fireParticlesParent = &w.createObject("Fire", &grillObject.transform());
    grill->smokeParticlesParent = &w.createObject("Smoke", &grillObject.transform());

    pouch = &w.createObject("Pouch").addComponent<TestPouch>();
    auto& woods = w.createObject("Firewood");
    fireWoodManager = &woods.addComponent<FireWoodManager>();
    for (int i = 0; i < 2; ++i) {
      sticks.push_back(&w.createObject("Stick" + std::to_string(i), &woods.transform()).addComponent<FireWood>());
      fireWoodManager->fireWoods.push_back(sticks.back());
    }
    auto& boxObject = w.createObject("MatchBox");
    matchBox = &boxObject.addComponent<MatchBox>();
    match = &w.createObject("Match", &boxObject.transform()).addComponent<Match>();
    matchBox->match = match;
    hand = &w.createObject("Hand").addComponent<Hand>();

    auto& boardObject = w.createObject("Board");
    board = &boardObject.addComponent<GrillWood>();
    board->productPickPoint = &w.createObject("ProductPickPoint");
    board->productPickPoint->transform().setPosition({0, 0, 3});
    for (int i = 0; i < 3; ++i) {
      boardSlots.push_back(&slot(boardObject, "BoardSlot" + std::to_string(i), PlacementSurface::wood));
      board->foodPlacementPoints.push_back(boardSlots.back());
    }

    auto& line = w.createObject("Customers");
    customerManager = &line.addComponent<CustomerManager>();
    customerManager->customerStartPoint = &w.createObject("CustomerStart");
    auto& takeFood = w.createObject("CustomerTakeFood");
    takeFood.transform().setPosition({0, 0, 1.5f});  // a 1 s walk at the default speed
    customerManager->customerTakeFoodPoint = &takeFood;
    auto& customerObject = w.createObject("Customer", &line.transform());
    customer = &customerObject.addComponent<TestCustomer>();
    auto& plateObject = w.createObject("Plate", &customerObject.transform());
    plate = &plateObject.addComponent<Plate>();
    for (int i = 0; i < 3; ++i) {
      plateSlots.push_back(&slot(plateObject, "PlateSlot" + std::to_string(i), PlacementSurface::plate));
      plate->placementPoints.push_back(plateSlots.back());
    }
    customer->plate = plate;
    customerManager->customerList = {customer};

    // The fridge casts its tap rays from the main camera.
    w.createObject("MainCamera").addComponent<Camera>();
    fridge = &w.createObject("Fridge").addComponent<Fridge>();

    auto& overlay = w.createObject("Overlay");
    ui = &overlay.addComponent<InGameUIController>();
    gameManager->gameUIController = ui;
    auto hidden = [&](const char* name) {
      GameObject& o = w.createObject(name, &overlay.transform());
      o.setActive(false);
      return Ref<GameObject>(&o);
    };
    ui->pickCompleteButton = hidden("PickComplete");
    ui->refillButton = hidden("Refill");
    ui->unlockBoxButton = hidden("Unlock");
    ui->recepieParent = hidden("Recepie");
    ui->openPouchTutorial = hidden("PouchHint");
    ui->moveWoodsTutorial = hidden("WoodHint");
    ui->fireMatchTutorial = hidden("MatchHint");
    ui->handSwipeTutorial = hidden("HandHint");
    endGame = &overlay.addComponent<TestEndGame>();
    endGame->content = hidden("EndContent");
    for (int i = 0; i < 3; ++i) endGame->stars.push_back(hidden("Star"));

    auto& templates = w.createObject("Templates");
    templates.setActive(false);
    startingFood = &w.createObject("StartingMeat", &templates.transform()).addComponent<GrillFood>();
    startingFood->foodType = FoodType::meat;
    startingFood->foodCategory = FoodCategory::mainFood;

    auto& managers = w.createObject("Managers");
    levelManager = &managers.addComponent<LevelManager>();
    LevelManager& lm = *levelManager;
    lm.cameraManager = cameraManager;
    lm.grillManager = grill;
    lm.pouchManager = pouch;
    lm.fireWoodManager = fireWoodManager;
    lm.matchBoxManager = matchBox;
    lm.fanManager = hand;
    lm.grillWoodManager = board;
    lm.customerManager = customerManager;
    lm.fridgeManager = fridge;
    lm.startingFood = startingFood;
    lm.inGameUIController = ui;
    lm.endGamemanager = endGame;
    lm.refreshGrillOnEachlevel = setup.refreshGrillOnEachlevel;
    for (int i = 0; i < setup.levelCount; ++i) {
      auto order = std::make_shared<SO_Recepie>();
      order->foodType = {FoodType::meat, FoodType::pepper};
      order->foodCookStatus = CookStatus::wellDone;
      order->recepieImage = "textures/order_" + std::to_string(i) + ".png";
      lm.levels.push_back({order, 300 + 10 * i});
    }
    w.endBuild();
  }

  FoodPlacementPoint& slot(GameObject& parent, const std::string& name, PlacementSurface surface) {
    auto& point = engine.world().createObject(name, &parent.transform()).addComponent<FoodPlacementPoint>();
    point.isEmpty = true;
    point.surface = surface;
    return point;
  }

  /// A food created under a slot; it takes the slot before its first frame.
  GrillFood& addFood(FoodPlacementPoint& point, FoodType type, FoodCategory category,
                     CookStatus status = CookStatus::wellDone) {
    auto& food = engine.world().createObject("Food", &point.transform()).addComponent<GrillFood>();
    food.foodType = type;
    food.foodCategory = category;
    food.cookStatus = status;
    return food;
  }

  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.tick();
  }
  /// Ticks until `done` holds, at most `maxFrames`; false when it never did.
  bool tickUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine.tick();
    }
    return done();
  }
  bool reachState(LevelState s, int maxFrames = 2000) {
    return tickUntil([&] { return levelManager->currentLevelState == s; }, maxFrames);
  }
  void press() {
    InputFrame f;
    f.pointerDown = f.pointerHeld = true;
    input.queue.push_back(f);
    tick();
  }
  void release() {
    InputFrame f;
    f.pointerUp = true;
    input.queue.push_back(f);
    tick();
  }

  /// Level states entered so far, in order, from the trace.
  std::vector<int> states() const {
    std::vector<int> out;
    for (const auto& line : capture_.lines()) {
      const auto j = nlohmann::json::parse(line);
      if (j["event"] == "levelState") out.push_back(j["value"].get<int>());
    }
    return out;
  }
  std::vector<nlohmann::ordered_json> stateTrace() const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& line : capture_.lines()) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }

  ~KitchenScene() { SettingsStore::setCurrent(nullptr); }

  test::TempDir dataDir;
  SettingsStore store;
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  ScriptedInput input;
  GameManager* gameManager = nullptr;
  CameraManager* cameraManager = nullptr;
  Grill* grill = nullptr;
  Grid* grid = nullptr;
  FoodPlacementPoint* grillSlot = nullptr;
  TestPouch* pouch = nullptr;
  FireWoodManager* fireWoodManager = nullptr;
  std::vector<FireWood*> sticks;
  MatchBox* matchBox = nullptr;
  Match* match = nullptr;
  Hand* hand = nullptr;
  GrillWood* board = nullptr;
  std::vector<FoodPlacementPoint*> boardSlots;
  CustomerManager* customerManager = nullptr;
  TestCustomer* customer = nullptr;
  Plate* plate = nullptr;
  std::vector<FoodPlacementPoint*> plateSlots;
  Fridge* fridge = nullptr;
  InGameUIController* ui = nullptr;
  TestEndGame* endGame = nullptr;
  GrillFood* startingFood = nullptr;
  LevelManager* levelManager = nullptr;

 private:
  ScopedCapture capture_;
};

}  // namespace ember::game::testing
