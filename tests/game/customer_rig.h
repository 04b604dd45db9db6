#pragma once
// One customer built in code the way a scene would author it: an animator with the customer's
// parameters, world-space order and feedback labels, an emoji spawn point, a plate with slots,
// and emoji prefabs in a throw-away assets folder. Physics is installed so that the customer's
// food test can run; food colliders go on kFoodLayer.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/data/assets.h"
#include "engine/data/prefab_asset.h"
#include "engine/data/prefab_ref.h"
#include "engine/loop/engine.h"
#include "engine/physics/physics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/customers/customer.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/plate.h"
#include "tests/engine/temp_dir.h"

namespace ember::game::testing {

inline constexpr int kFoodLayer = 8;

/// The customer's controller: its four bools, "Idle" and one other state to leave it for.
inline std::shared_ptr<const AnimatorController> customerController() {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "customer";
  controller->addBool("Walk").addBool("Sad").addBool("TakeMeat").addBool("Happy");
  controller->addState("Idle");
  controller->addState("Eat");
  return controller;
}

/// Prefabs with an empty root named after the file, in a fresh assets folder.
class EmojiPrefabs {
 public:
  PrefabRef<GameObject> get(const std::string& name) {
    std::filesystem::create_directories(dir_.path() / "prefabs");
    test::writeBytes(dir_.path() / "prefabs" / (name + ".json"),
                     R"({"prefab": ")" + name + R"(", "root": {"name": ")" + name + R"("}})");
    Faults faults;
    PrefabRef<GameObject> ref;
    ref.set(assets_.load<PrefabAsset>("prefabs/" + name + ".json", faults));
    return ref;
  }

 private:
  test::TempDir dir_;
  Assets assets_{dir_.path()};
};

/// A customer with every authored part. Build more scene around it between beginBuild() in
/// the constructor and finish().
class CustomerRig {
 public:
  CustomerRig() {
    World& w = engine.world();
    w.beginBuild();
    GameObject& root = w.createObject("Customer");
    animator = &root.addComponent<Animator>();
    animator->setController(customerController());
    customer = &root.addComponent<Customer>();
    customer->foodDetectionMask = layerBit(kFoodLayer);

    GameObject& labels = w.createObject("Labels", &root.transform());
    labels.addComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
    display = &label<Image>(labels, "RecepieDisplay");
    recepieText = &label<Text>(labels, "RecepieText");
    feedbackText = &label<Text>(labels, "FeedbackText");
    customer->recepieDisplay = display;
    customer->recepieText = recepieText;
    customer->feedbackText = feedbackText;
    emojiSpawnPoint = &w.createObject("EmojiSpawn", &root.transform());
    customer->emojiSpawnPoint = emojiSpawnPoint;

    GameObject& plateObject = w.createObject("Plate", &root.transform());
    plateObject.transform().setLocalPosition({0.0f, 1.0f, 0.3f});
    plate = &plateObject.addComponent<Plate>();
    for (int i = 0; i < 2; ++i) {
      auto& slot = w.createObject("PlateSlot" + std::to_string(i), &plateObject.transform()).addComponent<FoodPlacementPoint>();
      slot.isEmpty = true;
      slot.surface = PlacementSurface::plate;
      plateSlots.push_back(&slot);
      plate->placementPoints.push_back(&slot);
    }
    customer->plate = plate;
  }

  /// Ends the build: the customer wakes and finds its animator.
  void finish() { engine.world().endBuild(); }

  /// `names[i]` becomes the text of entry i, with an emoji prefab of the same name.
  std::vector<CustomerFeedback> lines(const std::vector<std::string>& names) {
    std::vector<CustomerFeedback> out;
    for (const std::string& name : names) out.push_back({name, emojis.get(name)});
    return out;
  }

  /// A food created in plate slot `index`; it takes the slot before its first frame.
  GrillFood& serve(size_t index) {
    auto& food = engine.world().createObject("Food", &plateSlots[index]->transform()).addComponent<GrillFood>();
    food.foodType = FoodType::meat;
    food.foodCategory = FoodCategory::mainFood;
    return food;
  }

  bool routineRunning(RoutineHandle handle) { return engine.world().routines().isRunning(handle); }
  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.tick();
  }

  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  PhysicsWorld& physics = PhysicsWorld::install(engine);
  EmojiPrefabs emojis;
  Customer* customer = nullptr;
  Animator* animator = nullptr;
  Image* display = nullptr;
  Text* recepieText = nullptr;
  Text* feedbackText = nullptr;
  GameObject* emojiSpawnPoint = nullptr;
  Plate* plate = nullptr;
  std::vector<FoodPlacementPoint*> plateSlots;

 private:
  template <class G>
  G& label(GameObject& canvas, const std::string& name) {
    GameObject& o = engine.world().createObject(name, &canvas.transform());
    o.addComponent<UiRect>();
    return o.addComponent<G>();
  }
};

}  // namespace ember::game::testing
