#pragma once
// A fridge with two boxes in front of a camera, built in code with physics, the in-game controls
// (one of them over a screen-space image, so taps on it count as over UI), a player record
// in a temporary store, and whole product prefabs in a temporary assets folder.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/assets.h"
#include "engine/data/prefab_asset.h"
#include "engine/loop/engine.h"
#include "engine/physics/physics.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui.h"
#include "game/core/game_manager.h"
#include "game/core/save_load.h"
#include "game/input/input_manager.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/fridge.h"
#include "game/kitchen/fridge_box.h"
#include "game/kitchen/grill_food.h"
#include "game/register.h"
#include "game/ui/in_game_ui_controller.h"
#include "game/ui/ui_button_controller.h"
#include "food_prefab.h"
#include "kitchen_scene.h"
#include "tests/engine/temp_dir.h"

namespace ember::game::testing {

/// The fridge's own behaviour with the authoring-tool form of its frame step switched on.
struct AuthoringToolFridge : Fridge {
  bool runsInAuthoringTool() const override { return true; }
};

inline constexpr int kBoxLayer = 8;
inline constexpr int kFridgeBodyLayer = 9;

struct FridgeSetup {
  int32_t money = 0;
  std::vector<std::string> unlocked = {"meatBox", "salmonBox", "pepperBox", "eggPlantBox"};
  bool authoringTool = false;
  /// Off: each tick lasts the real delta time it is given (a slow machine's frames).
  bool fixedFrames = true;
};

class FridgeScene {
 public:
  explicit FridgeScene(FridgeSetup setup = {})
      : assets(assetsDir.path()), engine(EngineConfig{.fixedDeltaTime = setup.fixedFrames}) {
    EXPECT_TRUE(loadPrefab(assets, "prefabs/pepper.json", foodPrefabJson("pepper", "sideFood")));
    EXPECT_TRUE(loadPrefab(assets, "prefabs/meat.json", foodPrefabJson("meat", "mainFood")));

    store = SettingsStore::open(dataDir.path());
    PlayerData record;
    record.moneyAmount = setup.money;
    record.unlockedFridgeBoxes = setup.unlocked;
    store.set("udata", SaveLoad::convertJson(record));
    SettingsStore::setCurrent(&store);

    PhysicsWorld::install(engine);
    engine.setInputSource(&input);
    World& w = engine.world();
    w.beginBuild();
    gameManager = &w.createObject("Game").addComponent<GameManager>();
    inputManager = &w.createObject("Input").addComponent<InputManager>();
    camera = &w.createObject("MainCamera").addComponent<Camera>();

    auto& overlay = w.createObject("Overlay");
    overlay.addComponent<Canvas>();
    ui = &overlay.addComponent<InGameUIController>();
    gameManager->gameUIController = ui;
    // Every control lies in the bottom-left corner, 200 x 200 pixels, away from the boxes.
    auto control = [&](const char* name, bool active) {
      GameObject& o = w.createObject(name, &overlay.transform());
      o.setActive(active);
      auto& rect = o.addComponent<UiRect>();
      rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
      rect.size = {200.0f, 200.0f};
      return Ref<GameObject>(&o);
    };
    auto costControl = [&](const char* name) {
      GameObject& o = *control(name, false);
      auto& button = o.addComponent<UIButtonController>();
      GameObject& cost = w.createObject("Cost", &o.transform());
      cost.addComponent<UiRect>();
      button.costText = &cost.addComponent<Text>();
      return Ref<UIButtonController>(&button);
    };
    ui->pickCompleteButton = &control("PickComplete", true)->addComponent<Button>();
    ui->refillButton = costControl("Refill");
    ui->unlockBoxButton = costControl("Unlock");
    // The one that is always shown and draws: taps on it count as over UI.
    GameObject& corner = *control("CornerControl", true);
    corner.addComponent<Image>();

    auto& fridgeObject = w.createObject("Fridge");
    fridgeObject.transform().setPosition({0, 0, 10});
    fridge = setup.authoringTool ? &fridgeObject.addComponent<AuthoringToolFridge>() : &fridgeObject.addComponent<Fridge>();
    fridge->inGameUIController = ui;
    fridge->selectionMask = layerBit(kBoxLayer) | layerBit(kFridgeBodyLayer);
    GameObject& point = w.createObject("SelectedPoint", &fridgeObject.transform());
    point.transform().setLocalPosition({0, 3, -3});
    fridge->selectedPoint = &point;
    // A fridge part that keeps a chosen box in front when tapped, away from both boxes.
    GameObject& door = w.createObject("Door", &fridgeObject.transform());
    door.transform().setLocalPosition({0, -3, 0});
    door.setLayer(kFridgeBodyLayer);
    door.addComponent<BoxCollider>();
    // Something off the mask: taps on it count as hitting nothing.
    GameObject& wall = w.createObject("Wall", &fridgeObject.transform());
    wall.transform().setLocalPosition({4, -3, 0});
    wall.addComponent<BoxCollider>();

    meatBox = &box(fridgeObject, "MeatBox", "meatBox", {-2, 0, 0}, 3);
    pepperBox = &box(fridgeObject, "PepperBox", "pepperBox", {2, 0, 0}, 3);
    setTemplate(*meatBox, "prefabs/meat.json");
    setTemplate(*pepperBox, "prefabs/pepper.json");
    w.endBuild();
  }

  ~FridgeScene() { SettingsStore::setCurrent(nullptr); }

  FridgeBox& box(GameObject& fridgeObject, const std::string& name, const std::string& id, glm::vec3 at, int slots) {
    World& w = engine.world();
    GameObject& object = w.createObject(name, &fridgeObject.transform());
    object.transform().setLocalPosition(at);
    object.setLayer(kBoxLayer);
    object.addComponent<BoxCollider>();
    auto& b = object.addComponent<FridgeBox>();
    b.fridgeBoxID = id;
    b.unlockCost = 50;
    b.refillCost = 20;
    b.lockObject = &w.createObject(name + "Lock", &object.transform());
    for (int i = 0; i < slots; ++i) {
      auto& slot = w.createObject(name + "Slot" + std::to_string(i), &object.transform()).addComponent<FoodPlacementPoint>();
      slot.isEmpty = true;
      slot.surface = PlacementSurface::fridgeBox;
      GameObject& guide = w.createObject("Guide", &slot.transform());
      guide.transform().setLocalEulerAngles({0, 90, 0});
      slot.foodRotationGuide = &guide;
      b.fppList.push_back(&slot);
    }
    fridge->fridgeBoxes.push_back(&b);
    return b;
  }

  void setTemplate(FridgeBox& b, const std::string& path) {
    Faults faults;
    auto prefab = assets.load<PrefabAsset>(path, faults);
    ASSERT_TRUE(prefab) << (faults.empty() ? "" : faults.lines().front());
    b.productTemplate.set(prefab);
  }

  /// A product lying in `slot` from now on; it takes the slot before its first frame.
  GrillFood& addProduct(FoodPlacementPoint& slot, FoodType type) {
    auto& food = engine.world().createObject("Product", &slot.transform()).addComponent<GrillFood>();
    food.foodType = type;
    return food;
  }
  void fill(FridgeBox& b, int count, FoodType type) {
    for (int i = 0; i < count; ++i) addProduct(*b.fppList[i], type);
  }

  /// The pixel under which `object`'s position lies.
  glm::vec2 pixelOf(const GameObject& object) const { return glm::vec2(camera->worldToScreenPoint(object.transform().position())); }

  void tick(int frames = 1, double seconds = Engine::kFixedDeltaTime) {
    for (int i = 0; i < frames; ++i) engine.tick(seconds);
  }
  void idle(double seconds) { tick(static_cast<int>(seconds * 60.0 + 0.5)); }
  /// A press this frame and its release the next, at one pixel.
  void tap(glm::vec2 pixel) {
    InputFrame down;
    down.pointerDown = down.pointerHeld = true;
    down.pointerPosition = pixel;
    InputFrame up;
    up.pointerUp = true;
    up.pointerPosition = pixel;
    input.queue.push_back(down);
    input.queue.push_back(up);
    tick(2);
  }
  void tapOn(const GameObject& object) { tap(pixelOf(object)); }
  /// A quick upward swipe of 600 pixels starting at `from`.
  void swipeUp(glm::vec2 from) {
    InputFrame down;
    down.pointerDown = down.pointerHeld = true;
    down.pointerPosition = from;
    InputFrame up;
    up.pointerUp = true;
    up.pointerPosition = from + glm::vec2(0, 600);
    input.queue.push_back(down);
    input.queue.push_back(up);
    tick(2);
  }

  test::TempDir dataDir;
  test::TempDir assetsDir;
  Assets assets;
  SettingsStore store;
  Engine engine;
  ScriptedInput input;
  GameManager* gameManager = nullptr;
  InputManager* inputManager = nullptr;
  Camera* camera = nullptr;
  InGameUIController* ui = nullptr;
  Fridge* fridge = nullptr;
  FridgeBox* meatBox = nullptr;
  FridgeBox* pepperBox = nullptr;
};

}  // namespace ember::game::testing
