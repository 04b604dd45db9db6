#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/random.h"

using namespace ember;

namespace {
void expectVec(const glm::vec3& got, const glm::vec3& want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}
}  // namespace

TEST(Math, BackEasingsMatchHandComputedValues) {
  const glm::vec3 a{0, 10, -2}, b{10, 20, 2};
  struct Row {
    float v;
    float outBack, inOutBack;  // the curves' factors at v
  };
  // out: w = v-1, w^2 (2.70158 w + 1.70158) + 1; in-out with s = 2.5949095: u = 2v.
  const Row rows[] = {
      {0.0f, 0.0f, 0.0f},
      {0.25f, 0.8174097f, -0.0996818f},
      {0.5f, 1.0876975f, 0.5f},
      {0.75f, 1.0641366f, 1.0996818f},
      {1.0f, 1.0f, 1.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.v);
    expectVec(math::easeOutBack(a, b, r.v), a + (b - a) * r.outBack);
    expectVec(math::easeInOutBack(a, b, r.v), a + (b - a) * r.inOutBack);
  }
  // Not clamped: the out curve overshoots to about 1.10 near 0.58.
  EXPECT_NEAR(math::easeOutBack(0.58f), 1.1000040f, 1e-5);
  EXPECT_NEAR(math::easeOutBack(1.2f), 1.0896758f, 1e-5);
}

TEST(Math, EulerReadBackLiesInZeroTo360) {
  struct Row {
    glm::vec3 in, readBack;
  };
  const Row rows[] = {
      {{0, 0, -57}, {0, 0, 303}},     {{0, 0, 358.5f}, {0, 0, 358.5f}}, {{0, -90, 0}, {0, 270, 0}},
      {{30, 45, 60}, {30, 45, 60}},   {{-10, 370, 0}, {350, 10, 0}},    {{0, 180, 0}, {0, 180, 0}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.in.x << "," << r.in.y << "," << r.in.z);
    const glm::vec3 e = math::toEuler(math::fromEuler(r.in));
    expectVec(e, r.readBack, 2e-3f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
  }
}

TEST(Math, ApproachHelpers) {
  expectVec(math::moveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  expectVec(math::moveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});  // lands exactly
  EXPECT_EQ(math::moveTowards({0, 0, 0}, {1, 0, 0}, 3), glm::vec3(1, 0, 0));
  expectVec(math::lerpClamped({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
  expectVec(math::lerpClamped({0, 0, 0}, {10, 0, 0}, -1.0f), {0, 0, 0});
  EXPECT_TRUE(math::positionsEqual({1, 1, 1}, {1, 1, 1.000009f}));
  EXPECT_FALSE(math::positionsEqual({1, 1, 1}, {1, 1, 1.00002f}));
  const glm::quat a = math::fromEuler({0, 0, 0}), b = math::fromEuler({0, 90, 0});
  EXPECT_NEAR(math::toEuler(math::slerp(a, b, 0.5f)).y, 45.0f, 1e-3);
  EXPECT_NEAR(math::toEuler(math::nlerp(a, b, 0.5f)).y, 45.0f, 1e-3);
  EXPECT_NEAR(math::toEuler(math::slerp(a, b, 2.0f)).y, 90.0f, 1e-3);
  const glm::quat look = math::lookRotation({1, 0, 0});
  expectVec(look * glm::vec3(0, 0, 1), {1, 0, 0});
  // One frame of 1/60 s or less: the factor itself; a slow frame: its 1/60 s steps in a row.
  for (const float t : {-0.5f, 0.0f, 0.3f, 0.69f, 1.4f}) {
    EXPECT_EQ(math::approachShare(t, 1.0f / 60.0f), glm::clamp(t, 0.0f, 1.0f));
    EXPECT_EQ(math::approachShare(t, 0.001f), glm::clamp(t, 0.0f, 1.0f));
  }
  EXPECT_NEAR(math::approachShare(0.5f, 3.0f / 60.0f), 1.0f - 0.5f * (1.0f - 0.5f - 1.0f / 60.0f) * (1.0f - 0.5f - 2.0f / 60.0f), 1e-6f);
  EXPECT_EQ(math::approachShare(0.95f, 0.2f), 1.0f);
}

TEST(Random, RangeIsHalfOpenAndSeedRepeats) {
  Random::seed(7);
  std::vector<int> first;
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::range(2, 7);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 7);
    sawMin |= v == 2;
    sawMaxMinusOne |= v == 6;
    if (i < 20) first.push_back(v);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(Random::range(5, 5), 5);
  Random::seed(7);
  for (int v : first) EXPECT_EQ(Random::range(2, 7), v);
}
