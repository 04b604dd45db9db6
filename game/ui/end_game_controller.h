#pragma once
// The end-of-level screen: opens on a result, lights the earned stars one after the other,
// counts the money up on its label, bursts money particles (tracing "endScreen" with the stars
// and the money) and then adds the money to the player's progress through GameManager.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/particle_force_field.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "game/core/vocabulary.h"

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
  /// The screen's title; it follows the stars.
  Ref<Text> title;
  /// Why: what was served beside what was ordered.
  Ref<Text> reason;

  /// Words the player reads for a result: the title for its stars, and the reason from the
  /// verdict, the doneness of the main food served (none when there was none) and the wanted one.
  static std::string titleFor(int32_t starCount);
  static std::string reasonFor(EndGameFeedback verdict, std::optional<CookStatus> served, CookStatus wanted);
  /// Writes both on the screen; the judgement calls it before EnableEndGameContent.
  void SetResult(int32_t starCount, EndGameFeedback verdict, std::optional<CookStatus> served, CookStatus wanted);

  /// Opens the screen for a result of `starCount` stars and `earnedMoney` (may be zero or
  /// negative): hides every star, then runs the showing routine on this component.
  virtual void EnableEndGameContent(int32_t starCount, int32_t earnedMoney);
  /// Hides the screen; a showing still running goes on and still adds the money.
  void DisableEndGameContent();

 private:
  Routine animateContent(int32_t starCount, int32_t earnedMoney);
};

}  // namespace ember::game
