#pragma once
// A small kitchen table for the food tests, built in code with real physics: a camera 10
// units above the table looking straight down, a table collider that carried foods slide on,
// slots with colliders, and whole foods (collider, three renderers, slider, smoke, transparent
// copy, animator with the pose parameters). The pointer is aimed at world points.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "game/kitchen/cook_slider.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill_food.h"

namespace ember::game::testing {

inline constexpr int kFoodLayer = 8;
inline constexpr int kSlotLayer = 9;
inline constexpr int kTableLayer = 10;
/// Height of a food's collider; its top is what the pointer aims at.
inline constexpr float kFoodHeight = 0.2f;

/// Hands the engine one queued frame, then idle frames.
class NextFrameInput : public InputSource {
 public:
  InputFrame frame;
  InputFrame next(uint64_t) override {
    InputFrame f = frame;
    frame = {};
    return f;
  }
};

class FoodScene {
 public:
  FoodScene() {
    engine.setInputSource(&input);
    controller->addBool("PickUp");
    controller->addBool("DropFront");
    controller->addBool("DropBack");
    controller->addState("Idle");
    World& w = engine.world();
    w.beginBuild();
    GameObject& camObject = w.createObject("Camera");
    camObject.transform().setPosition({0, 10, 0});
    camObject.transform().lookAt({0, 0, 0}, {0, 0, 1});
    camera = &camObject.addComponent<Camera>();
    GameObject& table = w.createObject("Table");
    table.setLayer(kTableLayer);
    table.transform().setPosition({0, -0.05f, 0});
    table.addComponent<BoxCollider>().size = {20, 0.1f, 20};
  }

  /// A slot with a collider of `size` (1 x 0.1 x 1) centred at `position`, and a rotation guide
  /// turned by `guideYaw` degrees.
  FoodPlacementPoint& slot(const std::string& name, const glm::vec3& position, PlacementSurface surface,
                           FoodType accepts = FoodType::none, float guideYaw = 45.0f,
                           const glm::vec3& size = {1, 0.1f, 1}) {
    World& w = engine.world();
    GameObject& o = w.createObject(name);
    o.setLayer(kSlotLayer);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>().size = size;
    auto& point = o.addComponent<FoodPlacementPoint>();
    point.isEmpty = true;
    point.surface = surface;
    point.foodType = accepts;
    GameObject& guide = w.createObject("Guide", &o.transform());
    guide.transform().setLocalEulerAngles({0, guideYaw, 0});
    point.foodRotationGuide = &guide;
    return point;
  }

  /// A whole food under `point`; it takes the slot before its first frame.
  GrillFood& food(FoodPlacementPoint& point, FoodType type = FoodType::meat,
                  FoodCategory category = FoodCategory::mainFood) {
    World& w = engine.world();
    GameObject& o = w.createObject("Food", &point.transform());
    o.setLayer(kFoodLayer);
    auto& collider = o.addComponent<BoxCollider>();
    collider.size = {0.6f, kFoodHeight, 0.6f};
    collider.center = {0, kFoodHeight / 2, 0};
    auto& animator = o.addComponent<Animator>();
    animator.setController(controller);
    auto& f = o.addComponent<GrillFood>();
    f.foodType = type;
    f.foodCategory = category;
    f.foodAnimator = &animator;
    f.detectionMask = layerBit(kSlotLayer);
    f.movementAreaMask = layerBit(kTableLayer);
    f.foodMask = layerBit(kFoodLayer);
    f.frontRenderer = &w.createObject("Front", &o.transform()).addComponent<MeshRenderer>();
    f.midRenderer = &w.createObject("Mid", &o.transform()).addComponent<MeshRenderer>();
    f.backRenderer = &w.createObject("Back", &o.transform()).addComponent<MeshRenderer>();
    f.transparentMeat = &w.createObject("Transparent", &o.transform());
    GameObject& smoke = w.createObject("Smoke", &o.transform());
    smoke.setActive(false);
    f.smokeParticle = &smoke;
    GameObject& sliderObject = w.createObject("Slider", &o.transform());
    sliderObject.setActive(false);
    sliderObject.addComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
    sliderObject.addComponent<UiRect>();
    auto& cook = sliderObject.addComponent<CookSlider>();
    cook.cookSlider = &sliderObject.addComponent<Slider>();
    f.cookSlider = &cook;
    return f;
  }

  /// Ends the build: every object awakes.
  void build() { engine.world().endBuild(); }

  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.tick();
  }
  /// The pointer position whose lifted ray passes through `world`.
  glm::vec2 pointerFor(const glm::vec3& world) const {
    const glm::vec3 p = camera->worldToScreenPoint(world);
    return {p.x, p.y - 10.0f};
  }
  static glm::vec3 topOf(const GrillFood& f) { return f.transform().position() + glm::vec3(0, kFoodHeight, 0); }
  static glm::vec3 topOf(const FoodPlacementPoint& p) { return p.transform().position() + glm::vec3(0, 0.05f, 0); }

  void press(const glm::vec3& at) { frame(true, true, false, at); }
  /// A press with the pointer right on the screen point of `at`, not lifted.
  void pressRightOn(const glm::vec3& at) {
    const glm::vec3 p = camera->worldToScreenPoint(at);
    frame(true, true, false, glm::vec2(p.x, p.y));
  }
  void hold(const glm::vec3& at) { frame(false, true, false, at); }
  void release(const glm::vec3& at) { frame(false, false, true, at); }
  /// Press on the food, hold over `to`, release there.
  void drag(const GrillFood& f, const glm::vec3& to) {
    press(topOf(f));
    hold(to);
    release(to);
  }

  static bool poseBool(const GrillFood& f, const char* name) { return f.foodAnimator->getBool(name); }

  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  PhysicsWorld& physics = PhysicsWorld::install(engine);
  NextFrameInput input;
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
  Camera* camera = nullptr;

 private:
  void frame(bool down, bool held, bool up, const glm::vec3& at) { frame(down, held, up, pointerFor(at)); }
  void frame(bool down, bool held, bool up, const glm::vec2& pointer) {
    input.frame.pointerDown = down;
    input.frame.pointerHeld = held;
    input.frame.pointerUp = up;
    input.frame.pointerPosition = pointer;
    tick();
  }
};

/// Two grill slots side by side, Left and Right, a food in each, and the grid that holds them.
struct TwoFoodsOnAGrid {
  FoodScene s;
  FoodPlacementPoint& left = s.slot("Left", {-1, 0, 0}, PlacementSurface::grill);
  FoodPlacementPoint& right = s.slot("Right", {1, 0, 0}, PlacementSurface::grill);
  GrillFood& a = s.food(left);
  GrillFood& b = s.food(right);
  Grid& grid = s.engine.world().createObject("Grid").addComponent<Grid>();

  TwoFoodsOnAGrid() { grid.placementPoints = {&left, &right}; }
};

}  // namespace ember::game::testing
