#pragma once
// What a serve looks like the moment it is judged: the plate pops (its own animator's "Pop"),
// a good one sparkles (its own particles, on a stream of their own), and coins fly from the
// plate up to the money display, one after the other, its coin swelling at each landing. All of
// it is look only and over well before the end screen opens: it changes no state, waits on
// nothing and draws nothing from the run's random stream.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace ember::game {

class Plate;

class ServeReward : public Component {
 public:
  /// The coin images that fly, hidden at rest; as many fly at most.
  std::vector<Ref<UiRect>> coins;
  /// Where they land: the money display's coin.
  Ref<UiRect> moneyTarget;
  /// Coins per star of the result; none fly for money of 0 or less.
  int32_t coinsPerStar = 3;
  /// From a result of this many stars on, the plate sparkles.
  int32_t sparkleStars = 3;
  float coinDelay = 0.3f;       ///< seconds from the verdict to the first coin
  float coinInterval = 0.07f;   ///< seconds between two coins
  float coinFlightTime = 0.7f;  ///< seconds from the plate to the money display
  /// Canvas units the flight swings out to the right of the plate and the display.
  float coinBow = 200.0f;
  float coinSpread = 45.0f;     ///< canvas units, up or down, between neighbouring coins' swings
  float coinSpins = 1.5f;       ///< turns about its upright axis on the way
  float landingSwell = 1.3f;    ///< the money coin's size at a landing, as a multiple of its own
  float swellTime = 0.15f;      ///< seconds the swell takes to go down again

  /// Plays the serve's reward for the plate just judged; does nothing without a plate.
  void Celebrate(Plate* plate, int32_t starCount, int32_t earnedMoney);

  /// The number of coins that fly for a result: a few per star, no more than the images.
  int32_t coinCount(int32_t starCount, int32_t earnedMoney) const;
  /// Seconds from the verdict until the last of `count` coins has landed and the swell is gone.
  float finishedAfter(int32_t count) const;
  /// A coin's point at `t` (0..1) of its flight from `from` to `to`, swung out right by `bow`
  /// and up or down by `aside`.
  static glm::vec2 flightPoint(glm::vec2 from, glm::vec2 to, float bow, float aside, float t);

  void onDisable() override;

 private:
  Routine fly(glm::vec2 from, int32_t count);
  void rest();

  RoutineHandle flight_;
  glm::vec2 coinSize_{0.0f};
  glm::vec2 targetSize_{0.0f};
  bool sizesKnown_ = false;
};

}  // namespace ember::game
