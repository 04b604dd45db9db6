#pragma once
// The engine's one seedable random source, so that a run with the same seed and the same
// input repeats exactly. The generator and the range reduction are fixed here (not left to
// the standard library) so that results agree across platforms.
#include <cstdint>

namespace ember {

class Random {
 public:
  static void seed(uint64_t seed);
  static uint64_t currentSeed();
  /// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int range(int minInclusive, int maxExclusive);
  /// A uniform float in [0, 1).
  static float value();
  /// A uniform float in [min, max].
  static float range(float min, float max);
  /// The raw 64-bit stream.
  static uint64_t next();
};

}  // namespace ember
