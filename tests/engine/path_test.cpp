#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/loop/engine.h"
#include "engine/path/path_spline.h"

using namespace ember;

namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct PathScene {
  Engine engine{{.fixedDeltaTime = true}};
  GameObject& object = engine.world().createObject("Path");
  PathSpline& path = object.addComponent<PathSpline>();
};

constexpr auto kLoop = EndOfPathInstruction::Loop;
constexpr auto kStop = EndOfPathInstruction::Stop;

}  // namespace

TEST(PathSpline, DistancesAreMeasuredAlongTheCurve) {
  PathScene s;
  // Unevenly spaced points on a line: the curve's own parameter runs at varying speed, so
  // this only holds if distances go through the arc-length table.
  s.path.points = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {3.5f, 0, 0}};
  EXPECT_NEAR(s.path.length(), 3.5f, 1e-3f);
  for (float d : {0.0f, 0.3f, 1.0f, 2.2f, 3.1f, 3.5f}) expectNear(s.path.pointAtDistance(d, kStop), {d, 0, 0});
  expectNear(s.path.pointAtTime(0.5f), {1.75f, 0, 0});
  // Forward follows the direction of travel, up stays world up.
  const glm::quat r = s.path.rotationAtDistance(2.0f);
  expectNear(r * glm::vec3(0, 0, 1), {1, 0, 0});
  expectNear(r * glm::vec3(0, 1, 0), {0, 1, 0});
}

TEST(PathSpline, CurvedPathEndsTangentAndClosestTime) {
  PathScene s;
  s.path.points = {{0, 0, 0}, {0, 0.5f, 1}, {1, 1, 2}, {2, 1, 2}};
  const float length = s.path.length();
  expectNear(s.path.pointAtDistance(0), {0, 0, 0});
  expectNear(s.path.pointAtDistance(length, kStop), {2, 1, 2});
  expectNear(s.path.pointAtTime(1.0f, kStop), {2, 1, 2});
  // Passes through every control point.
  float previous = 0.0f;
  for (size_t i = 1; i + 1 < s.path.points.size(); ++i) {
    const float t = s.path.closestTimeOnPath(s.path.points[i]);
    EXPECT_GT(t, previous);
    EXPECT_LT(glm::distance(s.path.pointAtTime(t), s.path.points[i]), 1e-3f);
    previous = t;
  }
  for (float t : {0.0f, 0.1f, 0.37f, 0.8f, 1.0f}) {
    SCOPED_TRACE(t);
    const glm::vec3 p = s.path.pointAtTime(t, kStop);
    EXPECT_NEAR(s.path.closestTimeOnPath(p), t, 1e-3f);
    const float d = t * length;
    const glm::vec3 chord = s.path.pointAtDistance(std::min(d + 2e-3f, length), kStop) -
                            s.path.pointAtDistance(std::max(d - 2e-3f, 0.0f), kStop);
    expectNear(s.path.rotationAtDistance(d, kStop) * glm::vec3(0, 0, 1), glm::normalize(chord), 2e-3f);
  }
  // A point off the end is nearest to the end.
  EXPECT_FLOAT_EQ(s.path.closestTimeOnPath({5, 1, 2}), 1.0f);
}

TEST(PathSpline, LoopWrapsAndStopHoldsPastTheEnds) {
  PathScene s;
  s.path.points = {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}};
  const float length = s.path.length();
  const struct {
    float distance;
    EndOfPathInstruction end;
    float sameAs;
  } cases[] = {
      {length + 0.5f, kLoop, 0.5f}, {length + 0.5f, kStop, length}, {-0.5f, kLoop, length - 0.5f},
      {-0.5f, kStop, 0.0f},         {3 * length + 0.25f, kLoop, 0.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    expectNear(s.path.pointAtDistance(c.distance, c.end), s.path.pointAtDistance(c.sameAs, kStop));
  }
  expectNear(s.path.pointAtTime(1.25f, kLoop), s.path.pointAtTime(0.25f, kStop));
  expectNear(s.path.pointAtTime(1.25f, kStop), {2, 0, 0});
  expectNear(s.path.pointAtTime(-0.25f, kStop), {0, 0, 0});
  // Stop past the end keeps the end's direction.
  expectNear(s.path.rotationAtDistance(length + 1, kStop) * glm::vec3(0, 0, 1),
             s.path.rotationAtDistance(length, kStop) * glm::vec3(0, 0, 1));
}

TEST(PathSpline, FollowsItsTransform) {
  PathScene s;
  s.path.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  EXPECT_NEAR(s.path.length(), 2.0f, 1e-3f);
  s.object.transform().setPosition({5, 1, 0});
  s.object.transform().setRotation(math::fromEuler({0, -90, 0}));  // local +x turns to world +z
  s.object.transform().setLocalScale(glm::vec3(3.0f));
  EXPECT_NEAR(s.path.length(), 6.0f, 1e-3f);
  expectNear(s.path.pointAtDistance(0), {5, 1, 0});
  expectNear(s.path.pointAtDistance(6, kStop), s.object.transform().transformPoint({2, 0, 0}));
  expectNear(s.path.rotationAtDistance(1) * glm::vec3(0, 0, 1), s.object.transform().transformDirection({1, 0, 0}));
  EXPECT_NEAR(s.path.closestTimeOnPath(s.object.transform().transformPoint({0.5f, 0, 0})), 0.25f, 1e-3f);
  // Editing the points rebuilds the table too.
  s.path.points.push_back({4, 0, 0});
  EXPECT_NEAR(s.path.length(), 12.0f, 1e-3f);
}

TEST(PathSpline, TooFewPointsLogOnceAndAnswerTheObjectPosition) {
  PathScene s;
  ScopedCapture errors(LogChannel::Error);
  s.object.transform().setPosition({1, 2, 3});
  expectNear(s.path.pointAtDistance(4), {1, 2, 3});
  EXPECT_EQ(s.path.length(), 0.0f);
  EXPECT_EQ(s.path.closestTimeOnPath({0, 0, 0}), 0.0f);
  s.path.points = {{1, 0, 0}};
  expectNear(s.path.pointAtTime(0.5f), {2, 2, 3});
  ASSERT_EQ(errors.lines().size(), 1u);
  EXPECT_EQ(errors.lines()[0], "/Path: PathSpline has 0 control points; give its `points` at least 2");
}
