#pragma once
// The end-of-level screen: lights the stars of the result. The money count-up comes with the
// screen's labels.
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace ember::game {

class EndGameController : public Component {
 public:
  /// The screen; hidden outside the result.
  Ref<GameObject> content;
  /// The star images, in the order they light.
  std::vector<Ref<GameObject>> stars;

  /// Opens the screen for a result of `starCount` stars and `earnedMoney` (may be negative).
  virtual void EnableEndGameContent(int32_t starCount, int32_t earnedMoney);
  /// Hides the screen; a showing still running goes on.
  void DisableEndGameContent();

 private:
  Routine animateContent(int32_t starCount, int32_t earnedMoney);
};

}  // namespace ember::game
