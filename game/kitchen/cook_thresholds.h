#pragma once
// The doneness bands of one side, the single home of the numbers: the judgement of a food
// (GrillFood::SetCookStatus), its burn parameter, the zones of the doneness bar and the colour
// ramp of the food material all read them here. Single-precision values, compared as written.
#include "game/core/vocabulary.h"

namespace ember::game::cook_thresholds {

/// A side below this is raw.
inline constexpr float rareFrom = 0.1f;
/// A side at or above this is medium (below: rare).
inline constexpr float mediumFrom = 0.34f;
/// A side above this is well done; at it, still medium.
inline constexpr float wellDoneAbove = 0.66f;

/// The band of one side's amount, [from, to) in doneness; `wellDone` runs to 1.
struct Band {
  float from;
  float to;
};
constexpr Band band(CookStatus status) {
  switch (status) {
    case CookStatus::notCooked: return {0.0f, rareFrom};
    case CookStatus::rare: return {rareFrom, mediumFrom};
    case CookStatus::medium: return {mediumFrom, wellDoneAbove};
    case CookStatus::wellDone: return {wellDoneAbove, 1.0f};
  }
  return {0.0f, 0.0f};
}

/// Where a side is best taken off the grill for `status`: the middle of its band; for well
/// done, as far as it goes before the food's look sears it (`searFrom`, FoodLook::charFrom).
constexpr float aim(CookStatus status, float searFrom) {
  if (status == CookStatus::wellDone) return searFrom;
  const Band b = band(status);
  return (b.from + b.to) * 0.5f;
}

}  // namespace ember::game::cook_thresholds
