#pragma once
// The end-of-level screen: opens on a result, lights the earned stars one after the other,
// counts the money up on its label, bursts money particles (tracing "endScreen" with the stars
// and the money) and then adds the money to the player's progress through GameManager.
#include <cstdint>
#include <vector>

#include "engine/render/particle_force_field.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace ember::game {

class EndGameController : public Component {
 public:
  /// The screen; hidden outside the result.
  Ref<GameObject> content;
  /// The star images, in the order they light; at least three (checked at load).
  std::vector<Ref<GameObject>> stars;
  /// The money counter; it keeps its last text between results.
  Ref<Text> earnedAmount;
  /// The burst shown after the count-up.
  Ref<ParticleSystem> moneyParticle;
  /// Where the money particles fly to; wired to the particles in the scene, read by no code.
  Ref<ParticleForceField> moneyTargetField;

  /// Opens the screen for a result of `starCount` stars and `earnedMoney` (may be zero or
  /// negative): hides every star, then runs the showing routine on this component.
  virtual void EnableEndGameContent(int32_t starCount, int32_t earnedMoney);
  /// Hides the screen; a showing still running goes on and still adds the money.
  void DisableEndGameContent();

 private:
  Routine animateContent(int32_t starCount, int32_t earnedMoney);
};

}  // namespace ember::game
