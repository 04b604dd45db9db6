#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace ember {
namespace {

constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

float draw(RandomStream& random, const FloatRange& r) { return random.range(r.min, r.max); }

/// A unit direction within `angleDeg` of +y, uniform over the cap.
glm::vec3 coneDirection(RandomStream& random, float angleDeg) {
  const float cosMax = std::cos(glm::radians(std::clamp(angleDeg, 0.0f, 180.0f)));
  const float cosT = 1.0f - random.value() * (1.0f - cosMax);
  const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  const float phi = random.value() * glm::two_pi<float>();
  return {sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
}

/// A point within `radius` of the origin, uniform over the ball.
glm::vec3 ballPoint(RandomStream& random, float radius) {
  if (radius <= 0.0f) return glm::vec3(0.0f);
  const glm::vec3 dir = coneDirection(random, 180.0f);
  return dir * (radius * std::cbrt(random.value()));
}

}  // namespace

void ParticleSystem::play() {
  if (playing_) return;
  playing_ = true;
  playTime_ = 0.0;
  emitted_ = 0;
  if (randomSeed != 0) own_.reseed(static_cast<uint64_t>(static_cast<uint32_t>(randomSeed)));
  emit(burstCount);
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  stop();
  clear();
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

void ParticleSystem::simulate(float dt) {
  if (dt <= 0.0f) return;
  // Fields are looked up once per step; a destroyed or inactive one drops out.
  struct Pull {
    glm::vec3 centre;
    float strength, radiusSq, deadZoneSq;
  };
  std::vector<Pull> pulls;
  for (const Ref<ParticleForceField>& ref : forceFields) {
    ParticleForceField* f = ref.get();
    if (!f || !f->isActiveAndEnabled()) continue;
    pulls.push_back({f->transform().position(), f->strength, f->radius > 0.0f ? f->radius * f->radius : -1.0f,
                     f->deadZone * f->deadZone});
  }
  const glm::vec3 gravity = kGravity * gravityModifier;
  for (Particle& p : particles_) {
    p.age += dt;
    glm::vec3 accel = gravity;
    for (const Pull& pull : pulls) {
      const glm::vec3 d = pull.centre - p.position;
      const float distSq = glm::dot(d, d);
      if (distSq <= pull.deadZoneSq || (pull.radiusSq > 0.0f && distSq > pull.radiusSq)) continue;
      accel += d / std::sqrt(distSq) * pull.strength;
    }
    p.velocity += accel * dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!playing_) return;
  // Emission is counted from the play time so that rounding never drifts.
  const double end = looping ? playTime_ + dt : std::min<double>(playTime_ + dt, duration);
  playTime_ = end;
  const long due = static_cast<long>(std::floor(playTime_ * emissionRate + 1e-6));
  emit(static_cast<int>(due - emitted_));
  emitted_ = due;
  if (!looping && playTime_ >= duration) playing_ = false;
}

void ParticleSystem::emit(int count) {
  if (count <= 0) return;
  const glm::vec3 origin = transform().position();
  const glm::quat rotation = transform().rotation();
  RandomStream& rng = random();
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    p.position = origin + rotation * ballPoint(rng, shapeRadius);
    p.velocity = rotation * coneDirection(rng, coneAngle) * draw(rng, startSpeed);
    p.size = draw(rng, startSize);
    p.lifetime = std::max(draw(rng, startLifetime), 1e-4f);
    p.color = glm::mix(startColorMin, startColorMax, rng.value());
    particles_.push_back(p);
  }
}

}  // namespace ember
