#pragma once
// A point attractor for particles. It pulls only the particles of the ParticleSystems whose
// `forceFields` list names it (an explicit list keeps unrelated effects from being dragged
// along). Inside `radius` every particle accelerates towards the field's world position by
// `strength` scene units per second squared; outside it feels nothing. A field on an
// inactive object or a disabled field pulls nothing.
#include "engine/scene/component.h"

namespace ember {

class ParticleForceField : public Component {
 public:
  float strength = 10.0f;  ///< acceleration towards the centre, units/s^2; negative pushes away
  float radius = 5.0f;     ///< scene units; 0 or less: no limit
  /// Within this distance of the centre particles are not pulled, so they settle instead of
  /// overshooting back and forth.
  float deadZone = 0.05f;
};

}  // namespace ember
