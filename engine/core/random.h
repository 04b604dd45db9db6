#pragma once
// The engine's one seedable random source, so that a run with the same seed and the same
// input repeats exactly. The generator and the range reduction are fixed here (not left to
// the standard library) so that results agree across platforms.
//
// RandomStream is the same generator as a value of its own: what draws from one (an effect
// that is only looked at, say) leaves the engine's stream, and so the run, untouched.
#include <cstdint>

namespace ember {

class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  /// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  /// A uniform float in [0, 1).
  float value();
  /// A uniform float in [min, max].
  float range(float min, float max);
  /// The raw 64-bit stream.
  uint64_t next();

 private:
  uint64_t s_[4]{};
  uint64_t seed_ = 0;
};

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
  /// The engine's stream itself, for code that draws from either it or a stream of its own.
  static RandomStream& stream();
};

}  // namespace ember
