#include "engine/core/random.h"

namespace ember {
namespace {

// xoshiro256** seeded through splitmix64.
struct State {
  uint64_t s[4]{};
  uint64_t seed = 0;
};

State& state() {
  static State st;
  return st;
}

uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Seeder {
  Seeder() { Random::seed(0); }
} seeder;

}  // namespace

void Random::seed(uint64_t seed) {
  State& st = state();
  st.seed = seed;
  uint64_t x = seed;
  for (auto& word : st.s) word = splitmix(x);
}

uint64_t Random::currentSeed() { return state().seed; }

uint64_t Random::next() {
  uint64_t* s = state().s;
  const uint64_t result = rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 45);
  return result;
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = next();
  while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::value() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

float Random::range(float min, float max) {
  return min + (max - min) * (static_cast<float>(next() >> 40) * (1.0f / 16777215.0f));
}

}  // namespace ember
