#include <cstring>

#include <gtest/gtest.h>

#include "physics_scene.h"

using namespace ember;
using test::PhysicsScene;

namespace {

// A pool of small spheres, poured a few per frame from a spout, as a station pours its pieces.
struct Pour {
  static constexpr float kRadius = 0.1f;
  static constexpr float kFloorTop = 0.0f;
  static constexpr float kHalfWidth = 2.5f;

  PhysicsScene s;
  std::vector<Rigidbody*> pieces;

  explicit Pour(int count) {
    // A tray: the floor is thinner than a piece; the walls keep rolling pieces in.
    s.box("Floor", {0, kFloorTop - 0.05f, 0}, {2 * kHalfWidth, 0.1f, 2 * kHalfWidth});
    for (float side : {-1.0f, 1.0f}) {
      s.box("WallX", {side * (kHalfWidth + 0.5f), 0.5f, 0}, {1, 1, 2 * kHalfWidth});
      s.box("WallZ", {0, 0.5f, side * (kHalfWidth + 0.5f)}, {2 * kHalfWidth, 1, 1});
    }
    GameObject& pool = s.object("Pool", {0, 0, 0});
    for (int i = 0; i < count; ++i) {
      GameObject& go = s.engine.world().createObject("Piece", &pool.transform());
      go.addComponent<SphereCollider>().radius = kRadius;
      Rigidbody& body = go.addComponent<Rigidbody>();
      body.mass = 0.05f;
      go.setActive(false);
      pieces.push_back(&body);
    }
  }
  /// Pours `perFrame` pieces a frame until all are out, then lets them lie for `restFrames`.
  void run(int perFrame, int restFrames) {
    size_t next = 0;
    int frame = 0;
    while (next < pieces.size()) {
      for (int k = 0; k < perFrame && next < pieces.size(); ++k, ++next) {
        GameObject& go = pieces[next]->gameObject();
        go.setActive(true);
        const float a = 0.7f * static_cast<float>(next);
        go.transform().setPosition({0.3f * std::cos(a), 4.0f + 0.25f * static_cast<float>(k), 0.3f * std::sin(a)});
      }
      s.engine.tick();
      ++frame;
    }
    s.run(restFrames);
  }
  uint64_t hash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t size) {
      const auto* bytes = static_cast<const unsigned char*>(data);
      for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    for (const Rigidbody* body : pieces) {
      const glm::vec3 p = body->transform().position();
      const glm::quat q = body->transform().rotation();
      mix(&p, sizeof p);
      mix(&q, sizeof q);
    }
    return h;
  }
};

}  // namespace

TEST(PhysicsPour, ThousandSpheresSettleOnAThinBoxWithoutTunnelling) {
  Pour pour(1000);
  // The pile is one island: it sleeps once its last piece has rested for Bullet's two seconds.
  pour.run(5, 1200);
  int asleep = 0;
  float lowest = 1e9f, fastest = 0;
  for (const Rigidbody* body : pour.pieces) {
    const glm::vec3 p = body->transform().position();
    lowest = std::min(lowest, p.y);
    fastest = std::max(fastest, glm::length(body->velocity()));
    EXPECT_LT(std::abs(p.x), Pour::kHalfWidth);
    EXPECT_LT(std::abs(p.z), Pour::kHalfWidth);
    asleep += body->isSleeping() ? 1 : 0;
  }
  EXPECT_GT(lowest, Pour::kFloorTop + Pour::kRadius - 0.02f);
  EXPECT_LT(fastest, 0.05f);
  EXPECT_EQ(asleep, 1000);
}

TEST(PhysicsPour, SameInputsGiveIdenticalTransforms) {
  uint64_t hashes[2];
  for (uint64_t& h : hashes) {
    Pour pour(150);
    pour.run(3, 600 - 50);
    h = pour.hash();
  }
  EXPECT_EQ(hashes[0], hashes[1]);
  Pour different(150);
  different.pieces[0]->gameObject().transform().setLocalScale({1.01f, 1.01f, 1.01f});
  different.run(3, 600 - 50);
  EXPECT_NE(different.hash(), hashes[0]);
}
