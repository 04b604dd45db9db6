/*
 * Stores a player record, builds the whole level in the KitchenScene constructor and hands each
 * station to a LevelManager, so that a test can play through levels without a scene file. Input
 * helpers either queue pointer frames for later ticks or queue one and tick at once; the engine
 * takes them up as it runs. Results are read from the public pointers, from the calls noted by
 * TestCustomer and TestEndGame, and from the captured trace lines, which states() reduces to the
 * level states.
 */
#pragma once
// A game scene built in code for the level-flow tests: every station the level manager drives,
// wired as a scene file would wire them, plus scripted input and a trace of level states.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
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
#include "game/register.h"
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
#include "game/input/input_manager.h"
#include "game/stations/pouch.h"
#include "game/ui/end_game_controller.h"
#include "game/ui/in_game_ui_controller.h"
#include "tests/engine/queued_input.h"
#include "tests/engine/temp_dir.h"
#include "tests/game/fire_rig.h"
#include "tests/game/food_prefab.h"

namespace ember::game::testing {

/// Input frames queued by the test; an idle frame when the queue is empty.
using ScriptedInput = test::QueuedInput;

// Notes each ending with its feedback and then runs the real one, so the level goes on as it would
// in the game. The note is made first, before the base call can set off anything else.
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

// Keeps the stars, money and engine time of each end screen and still shows the real one. The time
// lets a test measure how long after another event the screen came.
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

// levelIndex goes into the stored record, refreshGrillOnEachlevel to the level manager, and
// levelCount is the number of orders made.
struct SceneSetup {
  int32_t levelIndex = 1;
  int32_t refreshGrillOnEachlevel = 3;
  int levelCount = 2;
};

class KitchenScene {
 public:
  // The capture is a member initialiser, so it is listening before the body builds anything and
  // the first level state is not lost. The body then has a fixed order: store, types, input and
  // physics, then the world.
  explicit KitchenScene(SceneSetup setup = {}) : capture_(LogChannel::Trace) {
    // GameManager loads the record when it is created: the level index comes from the store.
    store = SettingsStore::open(dataDir.path());
    PlayerData record;
    record.currentLevelIndex = setup.levelIndex;
    store.set("udata", SaveLoad::convertJson(record));
    // The scene's own store becomes the current one by address, so the scene has to stay where it
    // is while it is in use.
    SettingsStore::setCurrent(&store);

    // The fan animation's end event reaches Hand through the registered methods.
    registerGameTypes();
    engine.setInputSource(&input);
    PhysicsWorld::install(engine);
    World& w = engine.world();
    // Objects are created and wired up to endBuild with no tick in between, so the first frame
    // meets a complete scene.
    w.beginBuild();
    gameManager = &w.createObject("Game").addComponent<GameManager>();
    w.createObject("Input").addComponent<InputManager>();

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
    // At 120 degrees a second the 57-degree swing takes just under half a second, which keeps the
    // level tests short.
    grid->openCloseSpeed = 120.0f;
    grillSlot = &slot(gridObject, "GrillSlot", PlacementSurface::grill);
    // One slot is enough to make the grill full with a single food.
    grid->placementPoints = {grillSlot};
    grill->currentGrid = grid;
    grill->fireParticlesParent = &w.createObject("Fire", &grillObject.transform());
    grill->smokeParticlesParent = &w.createObject("Smoke", &grillObject.transform());

    // The rig gets its coal from coalAssets, a member declared before it and so destroyed after
    // it.
    pouchRig = std::make_unique<PouchRig<>>(w, std::vector{coalAssets.big, coalAssets.small});
    pouch = pouchRig->pouch;
    fireWoodRig = std::make_unique<FireWoodRig<>>(w, 2);
    fireWoodManager = fireWoodRig->manager;
    sticks = fireWoodRig->sticks;
    buildMatchBox(w);
    auto& handObject = w.createObject("Hand");
    handObject.transform().setPosition({0, 1, -1});
    w.createObject("Palm", &handObject.transform());
    handAnimator = &handObject.addComponent<Animator>();
    // The real controller from the source tree, so its end event has to find the hand's registered
    // method.
    handAnimator->loadController(EMBER_SOURCE_DIR "/assets/anim/hand.json");
    hand = &handObject.addComponent<Hand>();

    auto& boardObject = w.createObject("Board");
    board = &boardObject.addComponent<GrillWood>();
    board->productPickPoint = &w.createObject("ProductPickPoint");
    board->productPickPoint->transform().setPosition({0, 0, 3});
    // Each slot goes into two lists: the board's own, which the game uses, and boardSlots, through
    // which a test reaches it.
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
    // A single customer, so the same object serves every level a test plays.
    customerManager->customerList = {customer};

    // The fridge casts its tap rays from the main camera.
    w.createObject("MainCamera").addComponent<Camera>();
    fridge = &w.createObject("Fridge").addComponent<Fridge>();

    auto& overlay = w.createObject("Overlay");
    ui = &overlay.addComponent<InGameUIController>();
    // Set here and not where the GameManager is made, because the overlay does not exist yet at
    // that point.
    gameManager->gameUIController = ui;
    // Makes an inactive object under the overlay. A test that later finds it active knows that the
    // game switched it on.
    auto hidden = [&](const char* name) {
      GameObject& o = w.createObject(name, &overlay.transform());
      o.setActive(false);
      return Ref<GameObject>(&o);
    };
    // A hidden button with a cost label as its child, the form that the refill and unlock buttons
    // share.
    auto control = [&](const char* name) {
      GameObject& o = *hidden(name);
      auto& cost = w.createObject("Cost", &o.transform()).addComponent<Text>();
      auto& c = o.addComponent<UIButtonController>();
      c.costText = &cost;
      return Ref<UIButtonController>(&c);
    };
    ui->pickCompleteButton = &hidden("PickComplete")->addComponent<Button>();
    ui->refillButton = control("Refill");
    ui->unlockBoxButton = control("Unlock");
    ui->moneyAmount = &w.createObject("Money", &overlay.transform()).addComponent<Text>();
    ui->recepieParent = hidden("Recepie");
    ui->recepieImage = &w.createObject("Picture", &ui->recepieParent->transform()).addComponent<Image>();
    ui->openPouchTutorial = hidden("PouchHint");
    ui->moveWoodsTutorial = hidden("WoodHint");
    ui->fireMatchTutorial = hidden("MatchHint");
    ui->handSwipeTutorial = hidden("HandHint");
    endGame = &overlay.addComponent<TestEndGame>();
    endGame->content = hidden("EndContent");
    for (int i = 0; i < 3; ++i) endGame->stars.push_back(hidden("Star"));

    // Loaded from the scene's temporary assets folder, with the JSON given here as its content, so
    // no shipped prefab is involved.
    startingFood = loadPrefab(assets, "prefabs/starting_meat.json",
                              foodPrefabJson("meat", "mainFood", "[0, 0.1, 0]", 30.0f));

    // The level manager comes after the stations because its fields take pointers to them.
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
    lm.startingFood.set(startingFood);
    lm.inGameUIController = ui;
    lm.endGamemanager = endGame;
    lm.refreshGrillOnEachlevel = setup.refreshGrillOnEachlevel;
    // Each level differs in its picture and its number, so a test can tell which one is running:
    // level 0 has order_0 and 300, level 1 has order_1 and 310. The foods and the wanted cook
    // status are the same in all.
    for (int i = 0; i < setup.levelCount; ++i) {
      auto order = std::make_shared<SO_Recepie>();
      order->foodType = {FoodType::meat, FoodType::pepper};
      order->foodCookStatus = CookStatus::wellDone;
      order->recepieImage = "textures/order_" + std::to_string(i) + ".png";
      lm.levels.push_back({order, 300 + 10 * i});
    }
    w.endBuild();
  }

  /// The box slides in for 0.5 s; the strike (1 s), pause (0.1 s) and flight (0.5 s) follow.
  void buildMatchBox(World& w) {
    auto& boxObject = w.createObject("MatchBox");
    matchBox = &boxObject.addComponent<MatchBox>();
    // Places a point relative to its parent. The speed stays 0 except for BoxTarget and
    // MatchCurveTop, which both get 2.
    auto point = [&](const char* name, Transform& parent, glm::vec3 at, float speed = 0.0f) {
      GameObject& o = w.createObject(name, &parent);
      o.transform().setLocalPosition(at);
      return WayPoint{&o, speed};
    };
    GameObject& box = w.createObject("Box", &boxObject.transform());
    matchBox->matchBoxBase = &box;
    matchBox->matchBoxStartPoint = point("BoxStart", boxObject.transform(), {0, -2, 0});
    matchBox->matchBoxTargetPoint = point("BoxTarget", boxObject.transform(), {0, 0, 0}, 2.0f);
    // A child of the box, so the match is carried along when the box moves.
    GameObject& matchObject = w.createObject("Match", &box.transform());
    match = &matchObject.addComponent<Match>();
    matchBox->match = match;
    match->matchBase = &w.createObject("MatchBody", &matchObject.transform());
    // The way points hang on the match object and not on matchBase, so moving the body alone
    // leaves them in place.
    match->matchStartPoint = point("MatchStart", matchObject.transform(), {0, 0, 0});
    match->matchLightningPoint = point("MatchLightning", matchObject.transform(), {0.3f, 0, 0});
    match->matchStartFirePoint = point("MatchStartFire", matchObject.transform(), {0, -1, 2});
    match->matchCurveTopPoint = point("MatchCurveTop", matchObject.transform(), {0, 1, 1}, 2.0f);
    // Sparks and flame are children of the body and travel with it.
    match->fireSparks = &w.createObject("Sparks", &match->matchBase->transform());
    match->matchFire = &w.createObject("Flame", &match->matchBase->transform());
  }

  // Makes an empty slot but puts it in no list; the caller has to add it to the station that
  // should use it.
  FoodPlacementPoint& slot(GameObject& parent, const std::string& name, PlacementSurface surface) {
    auto& point = engine.world().createObject(name, &parent.transform()).addComponent<FoodPlacementPoint>();
    point.isEmpty = true;
    point.surface = surface;
    return point;
  }

  /// A food created under a slot; it takes the slot before its first frame.
  GrillFood& addFood(FoodPlacementPoint& point, FoodType type, FoodCategory category,
                     CookStatus status = CookStatus::wellDone) {
    // The slot's isEmpty flag is not touched here, so a test must not expect it to change before a
    // tick. The default status is the one the orders ask for.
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
    // The condition is tested before each tick, so nothing is ticked when it already holds, and
    // once more after the last tick.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine.tick();
    }
    return done();
  }
  // Looks at the state between ticks, so one that is entered and left within a single tick is
  // missed here; states() still lists it from the trace.
  bool reachState(LevelState s, int maxFrames = 2000) {
    return tickUntil([&] { return levelManager->currentLevelState == s; }, maxFrames);
  }
  // Queues one frame and ticks once. The tick takes up this press if no earlier frames are
  // waiting, so it should not be mixed with a queue that has not run out.
  void press(glm::vec2 at = {}) {
    input.queue.push_back(InputFrame::pointer(at, true, true, false));
    tick();
  }
  // Sets pointerUp alone, so the position is the frame's default and not that of the press before
  // it.
  void release() {
    InputFrame f;
    f.pointerUp = true;
    input.queue.push_back(f);
    tick();
  }

  /// Seconds the pouch takes from the end of its delay to its arrival (eight frames).
  static constexpr double kPouchEntrySeconds = 8.0 / 60.0;

  /// Queues the player's rub: a press, two held frames 600 px apart sideways (1200 px open
  /// the pouch), a release.
  void rubPouchOpen() {
    // From x 100 to 700 and back makes the 1200 px. Nothing is ticked here: the four frames play
    // out as the test ticks.
    queuePointer({100, 900}, true, true, false);
    queuePointer({700, 900}, false, true, false);
    queuePointer({100, 900}, false, true, false);
    queuePointer({100, 900}, false, false, true);
  }
  /// Queues, for each stick, a press on the pick area, held frames pushing upward until the
  /// stick is past three quarters of its path, and a release.
  void pushSticks() {
    // Each stick starts from the same pick point and takes five frames: the press, held frames at
    // 12, 24 and 36 px up, and the release at 36. The two sticks queue ten frames in all.
    const glm::vec2 p = fireWoodRig->pickPoint();
    for (size_t i = 0; i < sticks.size(); ++i) {
      queuePointer(p, true, true, false);
      for (int step = 1; step <= 3; ++step) queuePointer(p + glm::vec2(0, 12.0f * step), false, true, false);
      queuePointer(p + glm::vec2(0, 36), false, false, true);
    }
  }
  void queuePointer(glm::vec2 position, bool down, bool held, bool up) {
    input.queue.push_back(InputFrame::pointer(position, down, held, up));
  }

  /// Level states entered so far, in order, from the trace.
  std::vector<int> states() const {
    // Each captured line is parsed, so a trace line that is not JSON throws and ends the test.
    std::vector<int> out;
    for (const auto& line : capture_.lines()) {
      const auto j = nlohmann::json::parse(line);
      if (j["event"] == "levelState") out.push_back(j["value"].get<int>());
    }
    return out;
  }
  // Returns all captured trace lines and not just the level states. The ordered type keeps the
  // keys as they were written, so whole lines can be compared.
  std::vector<nlohmann::ordered_json> stateTrace() const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& line : capture_.lines()) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }

  // Runs before the members are destroyed, so the current store never points at one that is gone.
  ~KitchenScene() { SettingsStore::setCurrent(nullptr); }

  // Members are destroyed in reverse order, so the folders declared first outlast the assets,
  // store and engine that work with them.
  test::TempDir dataDir;
  test::TempDir assetsDir;
  Assets assets{assetsDir.path()};
  SettingsStore store;
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  /// The customer watches its plate with a sphere query.
  PhysicsWorld& physics = PhysicsWorld::install(engine);
  ScriptedInput input;
  // From here on the raw pointers refer to objects made in the engine's world. The scene does not
  // delete them, and they are of use as long as the engine lives.
  GameManager* gameManager = nullptr;
  CameraManager* cameraManager = nullptr;
  Grill* grill = nullptr;
  Grid* grid = nullptr;
  FoodPlacementPoint* grillSlot = nullptr;
  CoalAssets coalAssets;
  std::unique_ptr<PouchRig<>> pouchRig;
  std::unique_ptr<FireWoodRig<>> fireWoodRig;
  Pouch* pouch = nullptr;
  FireWoodManager* fireWoodManager = nullptr;
  // The rig's list of sticks copied once at construction, in the order pushSticks goes through
  // them.
  std::vector<FireWood*> sticks;
  MatchBox* matchBox = nullptr;
  Match* match = nullptr;
  Animator* handAnimator = nullptr;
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
  /// The template of the first play's food: a meat at local (0, 0.1, 0), turned 30 degrees.
  std::shared_ptr<const PrefabAsset> startingFood;
  LevelManager* levelManager = nullptr;

 private:
  // Declared last, so it starts after the engine is set up and ends before anything else is torn
  // down; lines written during teardown are not collected.
  ScopedCapture capture_;
};

}  // namespace ember::game::testing
