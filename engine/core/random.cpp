#include "engine/core/random.h"

namespace ember {
namespace {

uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

// xoshiro256** seeded through splitmix64.
void RandomStream::reseed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  for (auto& word : s_) word = splitmix(x);
}

uint64_t RandomStream::next() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int RandomStream::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = next();
  while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float RandomStream::value() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

float RandomStream::range(float min, float max) {
  return min + (max - min) * (static_cast<float>(next() >> 40) * (1.0f / 16777215.0f));
}

RandomStream& Random::stream() {
  static RandomStream engineStream;
  return engineStream;
}

void Random::seed(uint64_t seed) { stream().reseed(seed); }
uint64_t Random::currentSeed() { return stream().seed(); }
uint64_t Random::next() { return stream().next(); }
int Random::range(int minInclusive, int maxExclusive) { return stream().range(minInclusive, maxExclusive); }
float Random::value() { return stream().value(); }
float Random::range(float min, float max) { return stream().range(min, max); }

}  // namespace ember
