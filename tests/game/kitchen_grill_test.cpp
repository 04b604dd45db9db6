/*
 * Checks how the grill's grid swings open and shut, how fire and smoke replace each other, and
 * when the grill counts as empty. GrillScene wires a Grill to a Grid with two slots; the movements
 * run as routines, so a test starts one and ticks the engine until none is left. Angles are read
 * back in [0, 360), and the closing tests turn on that: the grid opens to -57 degrees, read as
 * 303, and closes by turning up to the window that starts at 358.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/loop/engine.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill.h"
#include "heard_sounds.h"

using namespace ember;
using namespace ember::game;

namespace {

// The time of one tick with fixedDeltaTime; speed times kFrame is the turn per frame that the
// expected angles are built from.
constexpr float kFrame = 1.0f / 60.0f;

struct GrillScene {
  GrillScene() {
    World& w = engine.world();
    w.beginBuild();
    GameObject& grillObject = w.createObject("Grill");
    grill = &grillObject.addComponent<Grill>();
    GameObject& gridObject = w.createObject("Grid", &grillObject.transform());
    grid = &gridObject.addComponent<Grid>();
    grill->currentGrid = grid;
    fire = &w.createObject("Fire", &grillObject.transform());
    smoke = &w.createObject("Smoke", &grillObject.transform());
    grill->fireParticlesParent = fire;
    grill->smokeParticlesParent = smoke;
    for (int i = 0; i < 2; ++i) {
      auto& slot = w.createObject("Slot" + std::to_string(i), &gridObject.transform()).addComponent<FoodPlacementPoint>();
      slot.isEmpty = true;
      slot.surface = PlacementSurface::grill;
      grid->placementPoints.push_back(&slot);
    }
    w.endBuild();
    // The first frame is over before a test begins, so frames counted later belong to the movement
    // alone.
    engine.tick();
  }
  float angle() const { return grid->transform().localEulerAngles().z; }
  void setAngle(float degrees) { grid->transform().setLocalRotation(math::fromEuler({0, 0, degrees})); }
  size_t running() { return engine.world().routines().runningCount(); }
  /// Frames ticked until no routine runs, at most `maxFrames`.
  int tickUntilIdle(int maxFrames) {
    int frames = 0;
    // A routine that never ends gives back maxFrames, which the callers' upper bounds then reject.
    while (running() > 0 && frames < maxFrames) {
      engine.tick();
      ++frames;
    }
    return frames;
  }

  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  Grill* grill = nullptr;
  Grid* grid = nullptr;
  GameObject* fire = nullptr;
  GameObject* smoke = nullptr;
};

// 57 degrees at 50 a second take 1.14 s, or 68.4 frames, so the line must come in tick 69 or 70.
// By then the turn has passed -57 by less than one step of 0.83 degrees.
TEST(Grid, OpeningAtSpeed50TakesALittleOver114Seconds) {
  ScopedCapture debug(LogChannel::Debug);
  GrillScene s;
  s.grid->openCloseSpeed = 50.0f;
  const double start = Time::timeExact();
  s.grill->OpenGrillGrid();
  double opened = -1.0;
  for (int frame = 0; frame < 200 && opened < 0; ++frame) {
    s.engine.tick();
    if (debug.count("Grid is opened.") == 1) opened = Time::timeExact() - start;
  }
  EXPECT_GT(opened, 1.14);
  EXPECT_LT(opened, 1.14 + 2 * kFrame);
  const float step = 50.0f * kFrame;
  // Read back in [0, 360): at or past -57 by less than one step.
  EXPECT_LE(s.angle(), 303.0f + 1e-3f);
  EXPECT_GT(s.angle(), 303.0f - step);
  EXPECT_EQ(s.running(), 0u);
}

// The first step is taken inside Open, before any tick. At 1.5 degrees a frame, counting from zero
// reads back as 358.5; counting on from the angle set here would give 357.
TEST(Grid, OpeningAlwaysCountsFromZero) {
  GrillScene s;
  s.grid->openCloseSpeed = 90.0f;
  s.setAngle(358.5f);
  s.grid->Open();
  EXPECT_NEAR(s.angle(), 360.0f - 90.0f * kFrame, 1e-3f);
}

// A start pose, reached either by setting the angle or by a real opening, and the range of frames
// the closing may take from there.
struct CloseCase {
  const char* name;
  float speed;
  float startAngle;
  bool openFirst;
  int minFrames;  ///< the closing takes at least this many frames
  int maxFrames;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class GridClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(GridClose, EndsWithTheReadBackAngleInTheClosedWindow) {
  const CloseCase& c = GetParam();
  ScopedCapture debug(LogChannel::Debug);
  GrillScene s;
  s.grid->openCloseSpeed = c.speed;
  s.setAngle(c.startAngle);
  if (c.openFirst) {
    s.grid->Open();
    s.tickUntilIdle(2000);
  }
  // Drops the line written by an opening, so the empty log at the end speaks for the closing
  // alone.
  debug.clear();
  s.grill->CloseGrillGrid();
  const int frames = s.tickUntilIdle(5000);
  const float step = c.speed * kFrame;
  EXPECT_GE(frames, c.minFrames);
  EXPECT_LE(frames, c.maxFrames);
  // The turn stops at the first step at or past 358, so it overshoots by less than one step: at 1
  // degree a frame it ends below 359.
  EXPECT_GE(s.angle(), 358.0f);
  EXPECT_LT(s.angle(), 358.0f + step);
  EXPECT_TRUE(debug.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridClose,
    ::testing::Values(
        // (358 - 303) / 1 degree per frame
        CloseCase{"AfterAnOpening", 60.0f, 0.0f, true, 55, 57},
        CloseCase{"AuthoredOpen", 60.0f, 303.0f, false, 55, 57},
        // 1.5 degrees a frame: 357 after 238 frames, 358.5 after one more
        CloseCase{"FromZeroAlmostAFullTurn", 90.0f, 0.0f, false, 239, 240},
        CloseCase{"FromJustShortOfTheWindow", 60.0f, 357.5f, false, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// 358.5 already counts as closed, so no routine may be left running and the rotation must be equal
// to the bit.
TEST(Grid, ClosingAGridAlreadyInTheWindowEndsAtOnceWithoutMovingIt) {
  GrillScene s;
  s.grid->openCloseSpeed = 60.0f;
  s.setAngle(358.5f);
  const glm::quat before = s.grid->transform().localRotation();
  s.grid->Close();
  EXPECT_EQ(s.running(), 0u);
  EXPECT_EQ(s.grid->transform().localRotation(), before);
}

TEST(Grid, AStepThatWouldJumpTheClosedWindowEndsInTheClosedPose) {
  GrillScene s;
  // 10 degrees a frame from 303: 353 is followed by a step that would read back as 3.
  s.grid->openCloseSpeed = 600.0f;
  s.setAngle(303.0f);
  s.grid->Close();
  const int frames = s.tickUntilIdle(1000);
  EXPECT_LT(frames, 10);
  // The absolute value is needed because a quaternion and its negative are the same rotation. Here
  // the closed pose is the identity, not an angle near 358.
  EXPECT_NEAR(std::abs(glm::dot(s.grid->transform().localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
  const glm::quat closed = s.grid->transform().localRotation();
  // One more tick shows that nothing goes on turning the grid after the jump.
  s.engine.tick();
  EXPECT_EQ(s.grid->transform().localRotation(), closed);
}

TEST(Grill, StopFireShowsTheSmokeAndStartFireTheFire) {
  ScopedCapture debug(LogChannel::Debug);
  GrillScene s;
  // Stopping comes first so that each call has to change both objects, whatever was active before.
  s.grill->stopFire();
  EXPECT_EQ(debug.lines(), std::vector<std::string>{"grill fire is stopped here please add smoke particle to object."});
  EXPECT_FALSE(s.fire->activeSelf());
  EXPECT_TRUE(s.smoke->activeSelf());
  s.grill->startFire();
  EXPECT_TRUE(s.fire->activeSelf());
  EXPECT_FALSE(s.smoke->activeSelf());
}

TEST(Grill, IsEmptyReadsTheGridSlotsFlags) {
  GrillScene s;
  EXPECT_TRUE(s.grill->IsGrillEmpty());
  s.grid->placementPoints[1]->isEmpty = false;  // no food under it: the flag alone counts
  EXPECT_FALSE(s.grill->IsGrillEmpty());
  // Clears the flag even though the slot holds no food.
  s.grill->RemoveFoodsOnGrill();
  EXPECT_TRUE(s.grill->IsGrillEmpty());
}

}  // namespace

// The fire crackles from the moment it starts, as one loop however often it is started, and
// fades out when it is stopped.
TEST(Grill, TheFireCracklesWhileItBurns) {
  GrillScene s;
  ember::game::testing::HeardSounds heard(s.engine);
  s.grill->startFire();
  s.engine.tick();
  ASSERT_EQ(heard.count("fireCrackle"), 1);
  EXPECT_EQ(heard.of("fireCrackle")[0].kind, AudioCommand::Kind::Loop);
  EXPECT_EQ(heard.audio.voiceCount(), 1);
  // A second start must not add a voice, or the first loop would play on under the new one.
  s.grill->startFire();
  s.engine.tick();
  EXPECT_EQ(heard.audio.voiceCount(), 1);
  s.grill->stopFire();
  EXPECT_EQ(heard.stops(), 1);
  // The stop begins a fade, so the voice may outlast the call; 90 frames give it 1.5 s to end.
  for (int frame = 0; frame < 90; ++frame) s.engine.tick();
  EXPECT_EQ(heard.audio.voiceCount(), 0);
}

