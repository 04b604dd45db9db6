#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/render/render.h"

using namespace ember;

namespace {

struct ParticleWorld {
  Engine engine;
  RenderModule* module;
  explicit ParticleWorld(uint64_t seed = 7) : engine({.fixedDeltaTime = true, .seed = seed}) {
    module = &engine.addModule(std::make_unique<RenderModule>(std::make_unique<NullBackend>()));
  }
  /// A system that plays on awake, built so its fields are set before it wakes.
  ParticleSystem& add(const std::string& name, const std::function<void(ParticleSystem&)>& setup) {
    engine.world().beginBuild();
    auto& ps = engine.world().createObject(name).addComponent<ParticleSystem>();
    setup(ps);
    engine.world().endBuild();
    return ps;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.tick();
  }
  const NullBackend& backend() { return static_cast<NullBackend&>(module->backend()); }
};

std::vector<glm::vec3> positionsAfterOneSecond(uint64_t seed) {
  ParticleWorld w(seed);
  auto& ps = w.add("Sparks", [](ParticleSystem& p) {
    p.emissionRate = 10.0f;
    p.startLifetime = {5.0f, 5.0f};
    p.startSpeed = {1.0f, 3.0f};
    p.coneAngle = 40.0f;
  });
  w.run(60);
  std::vector<glm::vec3> out;
  for (const Particle& p : ps.particles()) out.push_back(p.position);
  return out;
}

}  // namespace

TEST(ParticleSystem, EmitsRatePerSecondAndRepeatsWithTheSeed) {
  const std::vector<glm::vec3> a = positionsAfterOneSecond(7);
  EXPECT_EQ(a.size(), 10u);
  EXPECT_EQ(positionsAfterOneSecond(7), a);
  EXPECT_NE(positionsAfterOneSecond(8), a);
}

TEST(ParticleSystem, BurstClearStopAndAgeing) {
  ParticleWorld w;
  auto& ps = w.add("Money", [](ParticleSystem& p) {
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 0.5f;
    p.emissionRate = 0.0f;
    p.burstCount = 12;
    p.startLifetime = {0.5f, 0.5f};
  });
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0u);
  ps.clear();
  ps.play();
  EXPECT_EQ(ps.particleCount(), 12u);
  ps.play();  // already playing: no second burst
  EXPECT_EQ(ps.particleCount(), 12u);
  w.run(1);
  EXPECT_EQ(w.backend().stats().particles, 12u);
  ps.clear();
  EXPECT_EQ(ps.particleCount(), 0u);
  w.run(40);  // the non-looping system has finished
  EXPECT_FALSE(ps.isPlaying());
  ps.clear();
  ps.play();
  EXPECT_EQ(ps.particleCount(), 12u);

  // A looping emitter that is stopped keeps its live particles until they age out.
  auto& smoke = w.add("Smoke", [](ParticleSystem& p) {
    p.emissionRate = 30.0f;
    p.startLifetime = {0.5f, 0.5f};
  });
  w.run(60);
  const size_t live = smoke.particleCount();
  EXPECT_GE(live, 14u);
  smoke.stop();
  EXPECT_FALSE(smoke.isPlaying());
  w.run(15);
  EXPECT_GT(smoke.particleCount(), 0u);
  EXPECT_LT(smoke.particleCount(), live);
  w.run(16);
  EXPECT_EQ(smoke.particleCount(), 0u);
  EXPECT_FALSE(smoke.isAlive());
}

TEST(ParticleSystem, ListedForceFieldPullsItsParticles) {
  ParticleWorld w;
  GameObject& target = w.engine.world().createObject("Target");
  target.transform().setPosition({0.0f, 0.0f, 4.0f});
  auto& field = target.addComponent<ParticleForceField>();
  field.strength = 20.0f;
  field.radius = 10.0f;
  auto setup = [](ParticleSystem& p) {
    p.playOnAwake = false;
    p.emissionRate = 0.0f;
    p.burstCount = 20;
    p.startSpeed = {0.0f, 0.0f};
    p.startLifetime = {5.0f, 5.0f};
  };
  auto& pulled = w.add("Pulled", setup);
  auto& free = w.add("Free", setup);
  pulled.forceFields.push_back(Ref<ParticleForceField>(&field));
  pulled.play();
  free.play();
  w.run(20);
  for (const Particle& p : pulled.particles()) {
    EXPECT_GT(p.position.z, 0.5f);
    EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);
  }
  for (const Particle& p : free.particles()) EXPECT_EQ(p.position, glm::vec3(0.0f));
  // Out of range, the field does nothing.
  field.radius = 1.0f;
  pulled.clear();
  pulled.stop();
  pulled.play();
  w.run(20);
  for (const Particle& p : pulled.particles()) EXPECT_EQ(p.position, glm::vec3(0.0f));
}

TEST(ParticleSystem, DeactivationHidesAndReactivationReplays) {
  ParticleWorld w;
  GameObject& fire = w.engine.world().createObject("Fire");
  w.engine.world().beginBuild();
  GameObject& flames = w.engine.world().createObject("Flames", &fire.transform());
  auto& ps = flames.addComponent<ParticleSystem>();
  ps.emissionRate = 20.0f;
  ps.startLifetime = {2.0f, 2.0f};
  w.engine.world().endBuild();
  w.run(30);
  EXPECT_EQ(ps.particleCount(), 10u);
  EXPECT_EQ(w.backend().stats().particles, 10u);
  fire.setActive(false);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.isPlaying());
  w.run(10);
  EXPECT_EQ(w.backend().stats().particles, 0u);
  fire.setActive(true);
  EXPECT_TRUE(ps.isPlaying());
  w.run(30);
  EXPECT_EQ(ps.particleCount(), 10u);
}

// A system with a seed of its own repeats the same burst at every play and never moves the
// engine's stream, so an effect added for the look leaves every other draw of a run as it was.
TEST(ParticleSystem, AnOwnSeedRepeatsEachPlayAndLeavesTheEngineStreamAlone) {
  ParticleWorld w;
  auto& ps = w.add("Sparkle", [](ParticleSystem& p) {
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 0.2f;
    p.emissionRate = 30.0f;
    p.burstCount = 8;
    p.startLifetime = {5.0f, 5.0f};
    p.startSpeed = {0.5f, 2.0f};
    p.coneAngle = 60.0f;
    p.shapeRadius = 0.1f;
    p.randomSeed = 41;
  });
  auto playOnce = [&] {
    ps.stop();
    ps.clear();
    ps.play();
    w.run(30);
    std::vector<glm::vec3> out;
    for (const Particle& p : ps.particles()) out.push_back(p.position);
    return out;
  };
  Random::seed(5);
  const uint64_t untouched = RandomStream(5).next();
  const std::vector<glm::vec3> first = playOnce();
  ASSERT_EQ(first.size(), 14u);
  EXPECT_EQ(Random::next(), untouched);
  EXPECT_EQ(playOnce(), first);
  // The engine's stream gives other particles: the seed is what made them the same.
  ps.randomSeed = 0;
  EXPECT_NE(playOnce(), first);
}
