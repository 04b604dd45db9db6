#include <optional>

#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "game/input/input_manager.h"
#include "fire_rig.h"
#include "heard_sounds.h"
#include "kitchen_scene.h"

using namespace ember;
using namespace ember::game;
using namespace ember::game::testing;

namespace {

/// Opens a stick's path distance to the tests.
struct StickProbe : FireWood {
  using FireWood::rb;
  using FireWood::t;
  using FireWood::woodCollider;
};

class FireWoodScene {
 public:
  explicit FireWoodScene(int sticks = 2, LayerMask ignore = {}) {
    engine.setInputSource(&input);
    PhysicsWorld::install(engine);
    World& w = engine.world();
    w.beginBuild();
    w.createObject("Input").addComponent<InputManager>();
    rig.emplace(w, sticks);
    rig->manager->ignoreLayer = ignore;
    w.endBuild();
    engine.tick();
    manager().EnableWoodPicking();
  }
  FireWoodManager& manager() { return *rig->manager; }
  StickProbe& stick(size_t i) { return *rig->sticks[i]; }
  Transform& body(size_t i) { return rig->bodies[i]->transform(); }
  glm::vec3 pathPoint(size_t i, float distance) {
    return stick(i).getComponent<PathSpline>()->pointAtDistance(distance, EndOfPathInstruction::Stop);
  }
  bool inPile(size_t i) { return glm::distance(body(i).position(), pile_[i]) < 1e-5f; }

  void press(glm::vec2 p) { frame(p, true, true, false); }
  /// A held frame with the pointer moved by `dy` pixels.
  void drag(float dy) { frame(pointer_ + glm::vec2(0, dy), false, true, false); }
  void release() { frame(pointer_, false, false, true); }
  void frame(glm::vec2 p, bool down, bool held, bool up) {
    pointer_ = p;
    input.queue.push_back(InputFrame::pointer(p, down, held, up));
    engine.tick(frameSeconds);
  }
  /// Press on the pick area, push past three quarters, release.
  void place() {
    press(rig->pickPoint());
    drag(12);
    drag(12);
    release();
  }
  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.tick(frameSeconds);
  }
  void recordPile() {
    for (GameObject* b : rig->bodies) pile_.push_back(b->transform().position());
  }

  /// The length of each frame the scene is ticked with.
  double frameSeconds = Engine::kFixedDeltaTime;
  Engine engine;
  ScriptedInput input;
  std::optional<FireWoodRig<StickProbe>> rig;

 private:
  glm::vec2 pointer_{0, 0};
  std::vector<glm::vec3> pile_;
};

struct PickCase {
  const char* name;
  bool onPickArea;
  int blockerLayer;  ///< a box between the camera and the pick area; -1 for none
  uint32_t ignore;
  bool picks;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class FireWoodPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(FireWoodPick, APressPicksOnlyWhenTheRayFirstHitsThePickArea) {
  const PickCase& c = GetParam();
  FireWoodScene s(2, c.ignore);
  if (c.blockerLayer >= 0) {
    GameObject& blocker = s.engine.world().createObject("Blocker");
    blocker.setLayer(c.blockerLayer);
    blocker.transform().setPosition({0, 2.125f, -3});  // halfway along the ray to the pick area
    blocker.addComponent<BoxCollider>();
  }
  s.recordPile();
  s.press(c.onPickArea ? s.rig->pickPoint() : glm::vec2(5, 5));
  EXPECT_EQ(s.inPile(0), !c.picks);
  EXPECT_TRUE(s.inPile(1));
  if (c.picks) {
    EXPECT_NEAR(glm::distance(s.body(0).position(), s.pathPoint(0, 0.4f)), 0.0f, 1e-4f);
    EXPECT_EQ(s.stick(0).t, 0.4f);
  }
  s.drag(6);
  EXPECT_EQ(s.inPile(0), !c.picks) << "nothing to push without a pick";
}

INSTANTIATE_TEST_SUITE_P(FireWood, FireWoodPick,
                         ::testing::Values(PickCase{"onThePile", true, -1, 0, true},
                                           PickCase{"missesThePile", false, -1, 0, false},
                                           PickCase{"objectInFront", true, 5, 0, false},
                                           PickCase{"ignoredObjectInFront", true, 5, 1u << 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FireWood, ReleasedAtSeventyPercentJumpsBackAndIsPickedAgain) {
  FireWoodScene s;
  s.recordPile();
  const glm::vec3 pileEuler = s.body(0).localEulerAngles();
  s.press(s.rig->pickPoint());
  s.drag(18);  // t = 0.4 + 18 px × 1 × 1/60 s = 0.7
  EXPECT_NEAR(s.stick(0).t, 0.7f, 1e-5f);
  EXPECT_NEAR(glm::distance(s.body(0).position(), s.pathPoint(0, 0.7f)), 0.0f, 1e-4f);
  EXPECT_FALSE(s.stick(0).isPlaced);
  s.release();
  EXPECT_TRUE(s.inPile(0));
  EXPECT_NEAR(glm::distance(s.body(0).localEulerAngles(), pileEuler), 0.0f, 1e-3f);
  EXPECT_EQ(s.stick(0).t, 0.0f);
  EXPECT_TRUE(s.stick(0).rb->isKinematic);
  s.press(s.rig->pickPoint());
  EXPECT_FALSE(s.inPile(0)) << "the first unplaced stick again";
  EXPECT_TRUE(s.inPile(1));
}

TEST(FireWood, CrossingThreeQuartersPlacesTheStickUnderPhysicsAndNeedsANewPress) {
  FireWoodScene s;
  s.recordPile();
  s.press(s.rig->pickPoint());
  s.drag(12);
  EXPECT_FALSE(s.stick(0).isPlaced);
  s.drag(12);  // t = 0.8
  ASSERT_TRUE(s.stick(0).isPlaced);
  EXPECT_FALSE(s.stick(0).rb->isKinematic);
  EXPECT_TRUE(s.stick(0).woodCollider->enabled());
  const float placedAt = s.body(0).position().y;
  for (int i = 0; i < 10; ++i) s.drag(12);
  EXPECT_LT(s.body(0).position().y, placedAt - 0.05f) << "it falls onto the grill";
  EXPECT_TRUE(s.inPile(1)) << "the held pointer does not take the next stick";
  EXPECT_FALSE(s.manager().IsAllWoodsPlaced());
  s.release();
  s.press(s.rig->pickPoint());
  EXPECT_FALSE(s.inPile(1));
}

// A push goes as far as the finger does at any frame rate: the same 18 px up, spread over a
// tenth of a second of frames, leaves the stick at the same place at 20, 60 and 120 frames a
// second (where the frame's own time scaled it, 20 placed it and 120 left it at 0.55).
TEST(FireWood, APushGoesAsFarAsTheFingerAtAnyFrameRate) {
  for (const int fps : {20, 60, 120}) {
    SCOPED_TRACE(std::to_string(fps) + " frames a second");
    FireWoodScene s;
    s.frameSeconds = 1.0 / fps;
    s.press(s.rig->pickPoint());
    const int frames = fps / 10;
    for (int i = 0; i < frames; ++i) s.drag(18.0f / static_cast<float>(frames));
    EXPECT_NEAR(s.stick(0).t, 0.7f, 1e-4f);
    EXPECT_FALSE(s.stick(0).isPlaced);
  }
}

TEST(FireWood, MovingDownPushesForwardToo) {
  FireWoodScene s;
  s.press(s.rig->pickPoint());
  s.drag(-12);
  EXPECT_NEAR(s.stick(0).t, 0.6f, 1e-5f);
  EXPECT_NEAR(glm::distance(s.body(0).position(), s.pathPoint(0, 0.6f)), 0.0f, 1e-4f);
}

TEST(FireWood, AllPlacedOneFrameAfterTheLastStickEvenWhileHeld) {
  FireWoodScene s(3);
  s.place();
  s.place();
  EXPECT_FALSE(s.manager().IsAllWoodsPlaced());
  s.press(s.rig->pickPoint());
  s.drag(12);
  s.drag(12);
  ASSERT_TRUE(s.stick(2).isPlaced);
  EXPECT_FALSE(s.manager().IsAllWoodsPlaced());
  s.drag(12);
  EXPECT_TRUE(s.manager().IsAllWoodsPlaced());
  EXPECT_FALSE(s.rig->manager->getComponent<BoxCollider>()->enabled()) << "the pick area is off";
  s.release();
  s.tick(5);
  EXPECT_TRUE(s.manager().IsAllWoodsPlaced());
}

TEST(FireWood, NeverPlacedSticksCountAsResetAtOnce) {
  FireWoodScene s;
  s.manager().ResetFireWoodsForReFire(0.2f);
  EXPECT_TRUE(s.manager().isAllWoodsResetted());
}

TEST(FireWood, RefireShrinksTheSticksAwayAndGrowsThemBackInThePileJustBelowFullSize) {
  FireWoodScene s;
  s.recordPile();
  const glm::vec3 pileEuler = s.body(0).localEulerAngles();
  s.place();
  s.place();
  s.tick(60);
  ASSERT_TRUE(s.manager().IsAllWoodsPlaced());
  const double start = Time::timeExact();
  s.manager().ResetFireWoodsForReFire(0.2f);
  EXPECT_FALSE(s.manager().IsAllWoodsPlaced());
  std::vector<float> scales{1.0f};  // distinct scales in order
  for (int i = 0; i < 120 && !s.manager().isAllWoodsResetted(); ++i) {
    s.tick();
    const float scale = s.body(0).localScale().x;
    if (scale != scales.back()) {
      scales.push_back(scale);
      EXPECT_TRUE(s.stick(0).rb->isKinematic) << "frozen where it lies";
    }
  }
  ASSERT_TRUE(s.manager().isAllWoodsResetted());
  EXPECT_NEAR(Time::timeExact() - start, 0.2 + 0.4, 3.0 / 60);
  // Down from 1 and back up by 5 per second, the last write below 1.
  ASSERT_GT(scales.size(), 20u);
  const auto lowest = std::min_element(scales.begin(), scales.end());
  EXPECT_LE(*lowest, 1e-5f);
  for (auto it = scales.begin() + 1; it != lowest; ++it) EXPECT_NEAR(*(it - 1) - *it, 5.0f / 60, 1e-5f);
  for (auto it = lowest + 1; it != scales.end(); ++it) EXPECT_NEAR(*it - *(it - 1), 5.0f / 60, 1e-5f);
  for (size_t i = 0; i < 2; ++i) {
    const float scale = s.body(i).localScale().x;
    EXPECT_LT(scale, 1.0f);
    EXPECT_GE(scale, 1.0f - 5.0f / 60 - 1e-5f);
    EXPECT_TRUE(s.inPile(i));
    EXPECT_FALSE(s.stick(i).isPlaced);
    EXPECT_TRUE(s.stick(i).rb->isKinematic);
    EXPECT_FALSE(s.stick(i).woodCollider->enabled());
  }
  EXPECT_NEAR(glm::distance(s.body(0).localEulerAngles(), pileEuler), 0.0f, 1e-3f);
}

}  // namespace

// A stick knocks softly when it is taken from the pile and once more when it lands on the
// grill; dragging it on after that knocks no more.
TEST(FireWood, TakingAndPlacingAStickKnocks) {
  FireWoodScene s;
  HeardSounds heard(s.engine);
  s.press(s.rig->pickPoint());
  ASSERT_EQ(heard.count("stick"), 1);
  const float pickGain = heard.of("stick")[0].gain;
  s.drag(12);
  EXPECT_EQ(heard.count("stick"), 1);
  s.drag(12);
  ASSERT_TRUE(s.stick(0).isPlaced);
  ASSERT_EQ(heard.count("stick"), 2);
  EXPECT_LT(pickGain, heard.of("stick")[1].gain) << "the landing is the louder knock";
  for (int i = 0; i < 5; ++i) s.drag(12);
  EXPECT_EQ(heard.count("stick"), 2);
}
