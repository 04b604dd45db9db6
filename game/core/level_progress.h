#pragma once
// What the level flow shows the folders below it: the state the level is in and the order
// being played. The level manager implements it; the hints, the order panel and the doneness
// bar read it, and ask purposeOf() what the state is for.
#include "game/core/level_state.h"
#include "game/core/so_recepie.h"

namespace ember::game {

class LevelProgress {
 public:
  static constexpr const char* kFaceName = "LevelProgress";

  virtual LevelState levelState() const = 0;
  /// The order of the level being played; null before the level list is read.
  virtual const RecepieRef& levelRecepie() const = 0;

 protected:
  ~LevelProgress() = default;
};

}  // namespace ember::game
