#include <gtest/gtest.h>

#include "game/input/input_manager.h"
#include "kitchen_scene.h"

using namespace ember;
using namespace ember::game;
using namespace ember::game::testing;

namespace {

// Frames of 1/8 s make press durations exact: 0.5 s is four frames.
constexpr double kStep = 0.125;

class InputScene {
 public:
  InputScene() {
    engine.setInputSource(&input);
    manager = &engine.world().createObject("Input").addComponent<InputManager>();
    frame({});
  }
  /// Runs one frame with `f` as its input.
  void frame(InputFrame f) {
    input.queue.push_back(std::move(f));
    engine.tick(kStep);
  }
  static InputFrame pointer(glm::vec2 p, bool down, bool held, bool up, int width = 1080) {
    InputFrame f = InputFrame::pointer(p, down, held, up);
    f.screenWidth = width;
    return f;
  }
  /// "right", "left", "up", "down", joined by "+" when several are set; "" for none.
  std::string flags() const {
    std::string out;
    auto add = [&](bool on, const char* n) {
      if (on) out += (out.empty() ? "" : "+") + std::string(n);
    };
    add(manager->swipedRight, "right");
    add(manager->swipedLeft, "left");
    add(manager->swipedUp, "up");
    add(manager->swipedDown, "down");
    return out;
  }

  Engine engine{EngineConfig{.fixedDeltaTime = false}};
  ScriptedInput input;
  InputManager* manager = nullptr;
};

struct SwipeCase {
  const char* name;
  int width;
  glm::vec2 from;
  glm::vec2 to;
  int frames;  ///< press duration in 1/8 s frames
  const char* expected;
  bool arrowUpOnRelease = false;
};

void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class Swipes : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(Swipes, ReleaseSetsOneFlagForOneFrame) {
  const SwipeCase& c = GetParam();
  InputScene s;
  s.frame(InputScene::pointer(c.from, true, true, false, c.width));
  for (int i = 1; i < c.frames; ++i) s.frame(InputScene::pointer(c.from, false, true, false, c.width));
  InputFrame release = InputScene::pointer(c.to, false, false, true, c.width);
  if (c.arrowUpOnRelease) release.pressKey(Key::Up);
  s.frame(release);
  EXPECT_EQ(s.flags(), c.expected);
  s.frame(InputScene::pointer(c.to, false, false, false, c.width));
  EXPECT_EQ(s.flags(), "");
}

INSTANTIATE_TEST_SUITE_P(
    InputManager, Swipes,
    ::testing::Values(SwipeCase{"right", 1080, {100, 500}, {316, 500}, 2, "right"},
                      SwipeCase{"left", 1000, {500, 0}, {0, 0}, 2, "left"},
                      SwipeCase{"exactlyHalfSecondCounts", 1000, {0, 500}, {200, 500}, 4, "right"},
                      SwipeCase{"tooSlow", 1000, {0, 500}, {600, 500}, 5, ""},
                      SwipeCase{"tooSlowSkipsArrows", 1000, {0, 500}, {600, 500}, 5, "", true},
                      SwipeCase{"tooShort", 1000, {0, 500}, {100, 500}, 2, ""},
                      SwipeCase{"tooShortSkipsArrows", 1000, {0, 500}, {100, 500}, 2, "", true},
                      SwipeCase{"swipeThenArrow", 1000, {0, 500}, {300, 500}, 2, "right+up", true},
                      SwipeCase{"exactlyMinimumCounts", 1000, {0, 500}, {170, 500}, 2, "right"},
                      SwipeCase{"shortestVerticalOn1080", 1080, {0, 0}, {0, 184}, 2, "up"},
                      SwipeCase{"justShortVerticalOn1080", 1080, {0, 0}, {0, 183}, 2, ""},
                      SwipeCase{"equalExtentsDown", 1000, {0, 200}, {200, 0}, 2, "down"},
                      SwipeCase{"equalExtentsUp", 1000, {0, 0}, {200, 200}, 2, "up"},
                      SwipeCase{"heightCountsInWidths", 500, {0, 0}, {0, 90}, 2, "up"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputManager, ArrowKeysRaiseFlagsForOneFrameWhenEnabled) {
  InputScene s;
  InputFrame f;
  f.pressKey(Key::Left);
  s.frame(f);
  EXPECT_EQ(s.flags(), "left");
  s.frame({});
  EXPECT_EQ(s.flags(), "");
  s.manager->debugWithArrowKeys = false;
  s.frame(f);
  EXPECT_EQ(s.flags(), "");
}

TEST(InputManager, HeldPathMeasuresAbsoluteMovementAndPressFrameMeasuresNone) {
  InputScene s;
  s.frame(InputScene::pointer({700, 300}, false, true, false));
  s.frame(InputScene::pointer({500, 100}, true, true, false));  // a new press far from the last held point
  EXPECT_EQ(s.manager->swipeDelta, glm::vec2(0, 0));
  s.frame(InputScene::pointer({480, 130}, false, true, false));
  EXPECT_EQ(s.manager->swipeDelta, glm::vec2(20, 30));
  s.frame(InputScene::pointer({480, 130}, false, true, false));
  EXPECT_EQ(s.manager->swipeDelta, glm::vec2(0, 0));
  s.frame(InputScene::pointer({470, 100}, false, true, false));
  s.frame(InputScene::pointer({470, 100}, false, false, true));
  EXPECT_EQ(s.manager->swipeDelta, glm::vec2(0, 0));  // every release clears it
}

TEST(InputManager, TouchPathMeasuresSignedMovementUnlessTheButtonIsHeld) {
  InputScene s;
  InputFrame moved;
  moved.touches.push_back({.fingerId = 0, .position = {400, 400}, .deltaPosition = {-15, 4}, .phase = TouchPhase::Moved});
  s.frame(moved);
  EXPECT_EQ(s.manager->swipeDelta, glm::vec2(-15, 4));
  InputFrame still;
  still.touches.push_back({.fingerId = 0, .position = {400, 400}, .phase = TouchPhase::Stationary});
  s.frame(still);
  EXPECT_EQ(s.manager->swipeDelta, glm::vec2(-15, 4));
  InputFrame both = InputScene::pointer({390, 404}, false, true, false);
  both.touches = moved.touches;
  s.frame(both);
  EXPECT_GE(s.manager->swipeDelta.x, 0.0f);  // the held step replaces the touch's signed value
  EXPECT_GE(s.manager->swipeDelta.y, 0.0f);
}

TEST(InputManager, TouchReleaseIsASwipeToo) {
  InputScene s;
  InputFrame began;
  began.touches.push_back({.position = {0, 0}, .phase = TouchPhase::Began});
  s.frame(began);
  InputFrame ended;
  ended.touches.push_back({.position = {0, -400}, .phase = TouchPhase::Ended});
  ended.pointerUp = true;  // the first touch drives the button: both release in this frame
  ended.pointerPosition = {0, -400};
  s.frame(ended);
  EXPECT_EQ(s.flags(), "down");
}

TEST(InputManager, SecondInstanceDestroysItsOwnObject) {
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  World& w = engine.world();
  w.beginBuild();
  auto& first = w.createObject("First").addComponent<InputManager>();
  GameObject& secondObject = w.createObject("Second");
  secondObject.addComponent<InputManager>();
  const Ref<GameObject> second(&secondObject);
  w.endBuild();
  engine.tick();
  EXPECT_FALSE(second);
  EXPECT_EQ(InputManager::instance.get(), &first);
}

}  // namespace
