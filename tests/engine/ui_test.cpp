/*
 * Checks UI layout, hit testing, slider values, button clicks and setup errors against a real
 * engine instead of mocks. Scenes are built between beginBuild and endBuild, after which a test
 * either queries rects directly with a screen point and a screen size, or plays scripted pointer
 * input through engine ticks and looks at the effects. Expected pixels are worked out by hand from
 * reference units times the canvas scale, with y growing upwards. Scripted input is keyed by frame
 * number, so the number of ticks decides how much of a script has been played.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"

using namespace ember;

namespace {

// Equal anchors pin the rect to one point of its parent, so size is its full extent. Where the
// anchors differ, the parent's span between them is added to size, so a negative size insets the
// rect.
UiRect& addRect(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                glm::vec2 size) {
  auto& r = object.addComponent<UiRect>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = pivot;
  r.anchoredPosition = position;
  r.size = size;
  return r;
}

/// A screen canvas with a button 400x150 (reference units) whose bottom edge is 200 above the
/// bottom-centre of the screen, and a bar across the top, 100 high, 20 in from each side.
struct ScreenScene {
  Engine engine{{.fixedDeltaTime = true}};
  // These pointers refer to objects created in the engine's world and are valid only while engine
  // lives; nothing here deletes them.
  GameObject* canvas;
  GameObject* buttonObject;
  Button* button;
  UiRect* bar;

  ScreenScene() {
    World& w = engine.world();
    // Awake is deferred until endBuild, so the rects and components are complete before their
    // callbacks run.
    w.beginBuild();
    canvas = &w.createObject("Overlay");
    canvas->addComponent<Canvas>();
    buttonObject = &w.createObject("Go", &canvas->transform());
    addRect(*buttonObject, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 200}, {400, 150});
    buttonObject->addComponent<Image>();
    button = &buttonObject->addComponent<Button>();
    // A plain object between the canvas and the bar is passed through by the layout.
    GameObject& group = w.createObject("Group", &canvas->transform());
    GameObject& barObject = w.createObject("Bar", &group.transform());
    // The anchors span the parent's full width, so -40 leaves 20 free at each side, and the top
    // pivot makes the 100 of height hang down from the screen's top edge.
    bar = &addRect(barObject, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 100});
    w.endBuild();
  }
};

struct Resolution {
  float w, h;
};
// The first three have the reference's 9:16 shape, so both ratios agree and the scales are 0.5, 1
// and 1.333. Only 1280x720 tells the width/height match apart from using one side: its ratios are
// 1.185 and 0.375, and the geometric mean is 0.667.
const Resolution kResolutions[] = {{540, 960}, {1080, 1920}, {1440, 2560}, {1280, 720}};

}  // namespace

TEST(Ui, ScreenRectsScaleFromTheReferenceResolution) {
  ScreenScene scene;
  const UiRect& buttonRect = *scene.button->rect();
  for (const auto [w, h] : kResolutions) {
    SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
    // With the width/height match at 0.5 the scale is the geometric mean of both ratios.
    const float s = std::sqrt(w * h / (1080.0f * 1920.0f));
    EXPECT_NEAR(scene.canvas->getComponent<Canvas>()->scaleFactor(w, h), s, 1e-5f);
    // The bottom edge at 200 plus half the height of 150 puts the centre at 275 reference units.
    const glm::vec2 centre{w / 2, 275 * s};
    const glm::vec2 half{200 * s, 75 * s};
    // Tries the centre and three corners, each pulled in by one pixel so that rounding at the edge
    // cannot decide the result.
    for (glm::vec2 d : {glm::vec2(0), glm::vec2(-1, -1), glm::vec2(1, 1), glm::vec2(1, -1)})
      EXPECT_TRUE(buttonRect.containsScreenPoint(centre + d * (half - 1.0f), w, h)) << d.x << "," << d.y;
    EXPECT_FALSE(buttonRect.containsScreenPoint(centre + glm::vec2(half.x + 1, 0), w, h));
    EXPECT_FALSE(buttonRect.containsScreenPoint(centre - glm::vec2(0, half.y + 1), w, h));

    // One pixel inside the top left and bottom right corners, then one pixel beyond the left and
    // bottom edges. At 540x960 the bar covers x 10..530 and y 910..960.
    EXPECT_TRUE(scene.bar->containsScreenPoint({20 * s + 1, h - 1}, w, h));
    EXPECT_TRUE(scene.bar->containsScreenPoint({w - 20 * s - 1, h - 100 * s + 1}, w, h));
    EXPECT_FALSE(scene.bar->containsScreenPoint({20 * s - 1, h - 1}, w, h));
    EXPECT_FALSE(scene.bar->containsScreenPoint({w / 2, h - 100 * s - 1}, w, h));
  }
}

TEST(Ui, WorldSpaceSliderIsHitWhereTheCameraSeesIt) {
  Engine engine({.fixedDeltaTime = true});
  World& world = engine.world();
  world.beginBuild();
  GameObject& camObject = world.createObject("Camera");
  Camera& cam = camObject.addComponent<Camera>();
  // A world canvas 200x40 units at 0.01 scale: 2 x 0.4 in the world, centred on (0.5, 1, 5).
  GameObject& label = world.createObject("CookSlider");
  label.transform().setPosition({0.5f, 1, 5});
  label.transform().setLocalScale(glm::vec3(0.01f));
  label.addComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
  addRect(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40});
  GameObject& bar = world.createObject("Bar", &label.transform());
  // Anchors at opposite corners with zero size make the bar fill its parent, so the slider
  // inherits the label's 200x40.
  addRect(bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Slider& slider = bar.addComponent<Slider>();
  world.endBuild();

  const UiRect& rect = *slider.rect();
  for (const Resolution& r : kResolutions) {
    // Plain locals: clang 14 cannot capture structured bindings in a lambda.
    const float w = r.w, h = r.h;
    SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
    // Projects a world point to the pixel where the camera shows it, so the hit test has to undo
    // the same projection at every resolution.
    auto seen = [&](glm::vec3 p) { return glm::vec2(cam.worldToScreenPoint(p, w, h)); };
    // The rect spans x -0.5..1.5 and y 0.8..1.2 in the world, so these points lie 0.05 within its
    // edges and the outside ones 0.05 beyond at least one of them.
    for (glm::vec3 inside : {glm::vec3(0.5f, 1, 5), glm::vec3(1.45f, 1.15f, 5), glm::vec3(-0.45f, 0.85f, 5)})
      EXPECT_TRUE(rect.containsScreenPoint(seen(inside), w, h)) << inside.x << "," << inside.y;
    for (glm::vec3 outside : {glm::vec3(1.55f, 1, 5), glm::vec3(0.5f, 1.25f, 5), glm::vec3(-0.55f, 0.75f, 5)})
      EXPECT_FALSE(rect.containsScreenPoint(seen(outside), w, h)) << outside.x << "," << outside.y;
  }
  // Behind the camera nothing is hit, even where the mirrored projection would land.
  label.transform().setPosition({0.5f, 1, -5});
  // Dividing by a negative depth would flip the label to the lower left of the screen centre (540,
  // 960); the second point covers the unflipped side.
  EXPECT_FALSE(rect.containsScreenPoint({540 - 50, 960 - 100}, 1080, 1920));
  EXPECT_FALSE(rect.containsScreenPoint({540 + 50, 960 + 100}, 1080, 1920));
}

TEST(Ui, SliderValueIsClampedAndNormalized) {
  // Needs no engine or object. With the range 0 to 2, a value of 1.5 normalizes to 0.75, and a
  // normalized 0.5 maps back to 1.
  Slider s;
  s.maxValue = 2.0f;
  s.setValue(1.5f);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0.75f);
  s.setValue(3.0f);
  EXPECT_FLOAT_EQ(s.value, 2.0f);
  s.value = -1.0f;  // set directly, read clamped
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0.0f);
  s.setNormalizedValue(0.5f);
  EXPECT_FLOAT_EQ(s.value, 1.0f);
}

// A click calls the handlers in order and plays the button's click sound; anything short of a
// click does neither.
TEST(Ui, ButtonClicksOnPressAndReleaseInside) {
  // At 540x960 the button covers x 170..370, y 100..175.
  const glm::vec2 in{270, 140}, in2{200, 170}, out{270, 300};
  struct Case {
    const char* name;
    std::vector<glm::vec2> path;  // press at the first point, move through the rest, release
    bool interactable = true;
    bool active = true;
    int clicks;
  };
  const Case cases[] = {
      {"inside", {in, in2}, true, true, 1},
      {"released outside", {in, out}, true, true, 0},
      {"pressed outside", {out, in}, true, true, 0},
      {"out and back in", {in, out, in2}, true, true, 1},
      {"not interactable", {in, in2}, false, true, 0},
      {"inactive", {in, in2}, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenScene scene;
    ScriptedInput input(540, 960);
    scene.engine.setInputSource(&input);
    AudioModule& audio = scene.engine.addModule(std::make_unique<AudioModule>(AudioOutput::Null));
    audio.bank().add("click", Sound(std::vector<float>(64, 0.5f)));
    std::vector<std::string> heard;
    audio.setRequestListener([&](std::string_view name, const AudioCommand&) { heard.emplace_back(name); });
    scene.button->clickSound = "click";
    std::vector<int> calls;
    scene.button->onClick = {[&] { calls.push_back(1); }, [&] { calls.push_back(2); }};
    scene.button->interactable = c.interactable;
    scene.buttonObject->setActive(c.active);
    input.press(2, c.path[0]);
    // Each later point takes the next frame and the release comes one frame after the last. The
    // longest path presses on frame 2, moves on 3 and 4 and releases on 5, well within the 8 ticks
    // below.
    for (size_t i = 1; i < c.path.size(); ++i) input.moveTo(2 + i, c.path[i]);
    input.release(2 + c.path.size());
    for (int f = 0; f < 8; ++f) scene.engine.tick();
    // Comparing the whole list checks order and count together: a second click would give 1, 2, 1,
    // 2.
    EXPECT_EQ(calls, (c.clicks ? std::vector<int>{1, 2} : std::vector<int>{}));
    EXPECT_EQ(heard, (c.clicks ? std::vector<std::string>{"click"} : std::vector<std::string>{}));
    EXPECT_FALSE(scene.button->pressed());
    audio.setRequestListener(nullptr);  // `heard` goes before the engine, which still asks as it closes
  }
}

TEST(Ui, PointerOverUiSeesActiveRaycastTargets) {
  ScreenScene scene;
  World& world = scene.engine.world();
  world.beginBuild();
  // The world-space sign needs a camera to have a place on the screen; it sits straight ahead, so
  // it appears at the centre, (270, 480).
  world.createObject("Camera").addComponent<Camera>();
  GameObject& hidden = world.createObject("Label", &scene.canvas->transform());
  addRect(hidden, {0, 0}, {0, 0}, {0, 0}, {0, 1000}, {300, 100});  // x 0..150, y 500..550 at 540x960
  hidden.addComponent<Image>().raycastTarget = false;
  GameObject& sign = world.createObject("Sign");
  sign.transform().setPosition({0, 0, 10});
  sign.addComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
  addRect(sign, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
  sign.addComponent<Image>();
  world.endBuild();

  ScriptedInput input(540, 960);
  scene.engine.setInputSource(&input);
  const glm::vec2 overButtonImage{270, 140}, overHidden{75, 525}, empty{450, 700}, overSign{270, 480};
  // One pointer position per frame, starting at frame 1, so each tick below moves on to the next
  // target.
  input.press(1, overButtonImage);
  input.moveTo(2, overHidden);
  input.moveTo(3, empty);
  input.moveTo(4, overSign);
  input.moveTo(5, overButtonImage);

  scene.engine.tick();
  EXPECT_TRUE(Ui::pointerOverUI());
  EXPECT_TRUE(Input::pointerDown());  // the raw input still reports the press
  scene.engine.tick();
  EXPECT_FALSE(Ui::pointerOverUI());
  scene.engine.tick();
  EXPECT_FALSE(Ui::pointerOverUI());
  scene.engine.tick();
  EXPECT_TRUE(Ui::pointerOverUI());
  // Switched off before the tick that brings the pointer back, so the same pixel that counted on
  // the first frame no longer does.
  scene.buttonObject->setActive(false);
  scene.engine.tick();
  EXPECT_FALSE(Ui::pointerOverUI());
  scene.buttonObject->setActive(true);
  scene.canvas->getComponent<Canvas>()->setEnabled(false);
  EXPECT_FALSE(Ui::pointerOverUI());
}

TEST(Ui, ElementWithoutRectOrCanvasSaysWhatToAdd) {
  Engine engine({.fixedDeltaTime = true});
  // Must exist before the build and the tick so that no error escapes the capture.
  ScopedCapture errors(LogChannel::Error);
  World& world = engine.world();
  world.beginBuild();
  GameObject& canvas = world.createObject("Overlay");
  canvas.addComponent<Canvas>();
  // Each faulty object lacks exactly one thing: this one has a canvas above it but no rect, while
  // Loose has a rect but no canvas.
  world.createObject("Money", &canvas.transform()).addComponent<Text>();
  GameObject& loose = world.createObject("Loose");
  loose.addComponent<UiRect>();
  loose.addComponent<Button>();
  world.endBuild();
  engine.tick();
  // An ASSERT, because the lines are indexed next and a shorter list must end the test here.
  ASSERT_EQ(errors.lines().size(), 2u);
  EXPECT_EQ(errors.lines()[0], "/Overlay/Money: Text has no UiRect on its object; add a UiRect component to lay it out");
  EXPECT_EQ(errors.lines()[1],
            "/Loose: Button is not under a Canvas; put it below an object with a Canvas component");
}
