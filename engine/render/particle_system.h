#pragma once
// A CPU particle effect, simulated in its component update (also in headless runs) with
// the engine's Random, so the same seed repeats the same particles. A system with a
// `randomSeed` of its own draws from a stream of its own instead, restarted at each play():
// an effect that is only looked at then leaves the run's draws, and so the run, as they were. Particles live in
// world space: they leave the emitter's position and keep going when the emitter moves.
//
// Emission: while playing, `emissionRate` particles per second (counted from the time of
// play(), so one second at rate r emits exactly floor(r) particles), plus `burstCount` at
// once on play(). A non-looping system stops emitting after `duration` seconds; live
// particles then age out. Each particle starts at the emitter (within `shapeRadius`),
// heading along the emitter's up (+y) within a cone of `coneAngle` degrees, with start
// speed, size, lifetime and colour drawn uniformly from their ranges.
//
// Activation: with `playOnAwake` the system plays each time it becomes enabled on an active
// object. Deactivating the object (or disabling the system) stops it and removes its
// particles at once, so nothing is left on screen.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/particle.h"
#include "engine/render/particle_force_field.h"
#include "engine/scene/component.h"

namespace ember {

/// A closed range a value is drawn from uniformly.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
};

class ParticleSystem : public Component {
 public:
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;      ///< seconds of emission per play when not looping
  float emissionRate = 10.0f; ///< particles per second while playing
  int burstCount = 0;         ///< particles emitted at once by play()
  int maxParticles = 1000;    ///< emission beyond this many live particles is dropped
  FloatRange startLifetime{1.0f, 1.0f};  ///< seconds
  FloatRange startSpeed{1.0f, 1.0f};     ///< units per second
  FloatRange startSize{0.1f, 0.1f};      ///< units
  glm::vec4 startColorMin{1.0f};
  glm::vec4 startColorMax{1.0f};         ///< each particle's colour lerps between the two by one draw
  float gravityModifier = 0.0f;          ///< multiple of (0, -9.81, 0)
  float coneAngle = 25.0f;               ///< degrees around +y
  float shapeRadius = 0.0f;              ///< spawn within this distance of the emitter
  /// 0: draws from the engine's Random; any other value seeds a stream of the system's own
  /// at each play(), so every play looks the same and no other draw of the run moves.
  int randomSeed = 0;
  /// The force fields that pull this system's particles.
  std::vector<Ref<ParticleForceField>> forceFields;
  /// Draws the particles; null: the default material.
  std::shared_ptr<const Material> material;

  /// Starts emitting (with the burst). Does nothing while already playing.
  void play();
  /// Stops emitting; live particles age out.
  void stop();
  /// Removes every live particle; emission goes on if playing.
  void clear();
  /// Emitting (a finished non-looping system is not).
  bool isPlaying() const { return playing_; }
  /// Emitting or with live particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  size_t particleCount() const { return particles_.size(); }

  /// Advances the effect by `dt` seconds; the component update calls it with Time::deltaTime.
  void simulate(float dt);

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void emit(int count);
  RandomStream& random() { return randomSeed != 0 ? own_ : Random::stream(); }

  std::vector<Particle> particles_;
  bool playing_ = false;
  double playTime_ = 0.0;  ///< seconds of emission since play()
  long emitted_ = 0;       ///< particles emitted by rate since play()
  RandomStream own_;
};

}  // namespace ember
