#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/sound.h"

namespace ember {

namespace {

constexpr float kRate = static_cast<float>(Sound::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

}  // namespace

uint64_t Synth::Rng::next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

float Synth::Rng::unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

int Synth::frames(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kRate))); }

std::vector<float> Synth::silence(float seconds) { return std::vector<float>(static_cast<size_t>(frames(seconds)), 0.0f); }

std::vector<float> Synth::noise(Rng& rng, float seconds) {
  std::vector<float> out(static_cast<size_t>(frames(seconds)));
  for (float& s : out) s = rng.signedUnit();
  return out;
}

void Synth::lowPass(std::vector<float>& buffer, float cutoffHz) {
  const float a = 1.0f - std::exp(-kTwoPi * cutoffHz / kRate);
  float y = 0.0f;
  for (float& s : buffer) s = y += a * (s - y);
}

void Synth::highPass(std::vector<float>& buffer, float cutoffHz) {
  const float a = 1.0f - std::exp(-kTwoPi * cutoffHz / kRate);
  float low = 0.0f;
  for (float& s : buffer) {
    low += a * (s - low);
    s -= low;
  }
}

void Synth::bandPass(std::vector<float>& buffer, float fromHz, float toHz, float q) {
  // Biquad band-pass with 0 dB peak; coefficients follow the glide every few samples.
  constexpr size_t kBlock = 32;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  float b0 = 0, b2 = 0, a1 = 0, a2 = 0;
  const float span = static_cast<float>(std::max<size_t>(1, buffer.size()));
  for (size_t i = 0; i < buffer.size(); ++i) {
    if (i % kBlock == 0) {
      const float hz = fromHz * std::pow(toHz / fromHz, static_cast<float>(i) / span);
      const float w = kTwoPi * hz / kRate;
      const float alpha = std::sin(w) / (2.0f * q);
      const float a0 = 1.0f + alpha;
      b0 = alpha / a0;
      b2 = -alpha / a0;
      a1 = -2.0f * std::cos(w) / a0;
      a2 = (1.0f - alpha) / a0;
    }
    const float x = buffer[i];
    const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    buffer[i] = y;
  }
}

void Synth::addTone(std::vector<float>& buffer, float atSeconds, float hz, float gain, float decaySeconds) {
  const size_t start = static_cast<size_t>(frames(atSeconds));
  const float attack = 0.002f * kRate;
  for (size_t i = start; i < buffer.size(); ++i) {
    const float n = static_cast<float>(i - start);
    const float envelope = std::min(1.0f, n / attack) * std::exp(-n / (decaySeconds * kRate));
    buffer[i] += gain * envelope * std::sin(kTwoPi * hz * n / kRate);
  }
}

void Synth::addNote(std::vector<float>& buffer, float atSeconds, float hz, float gain, float holdSeconds,
                    float decaySeconds) {
  constexpr double kAttack = 0.005 * kRate, kRelease = 0.06 * kRate;
  const size_t start = static_cast<size_t>(frames(atSeconds));
  const double hold = std::max(0.0, static_cast<double>(holdSeconds) * kRate);
  const size_t length = static_cast<size_t>(hold + kRelease);
  // A rotating phasor and a running decay factor: two multiplications a sample, no sin or exp.
  const double w = 2.0 * std::numbers::pi * hz / kRate;
  const double turnCos = std::cos(w), turnSin = std::sin(w);
  const double decayStep = std::exp(-1.0 / (static_cast<double>(decaySeconds) * kRate));
  double re = 1.0, im = 0.0, decay = 1.0;
  for (size_t n = 0; n < length && start + n < buffer.size(); ++n) {
    const double t = static_cast<double>(n);
    const double edge = std::min({1.0, t / kAttack, (hold + kRelease - t) / kRelease});
    buffer[start + n] += static_cast<float>(gain * edge * decay * im);
    const double nextRe = re * turnCos - im * turnSin;
    im = re * turnSin + im * turnCos;
    re = nextRe;
    decay *= decayStep;
  }
}

void Synth::mixInto(std::vector<float>& buffer, const std::vector<float>& source, float atSeconds, float gain) {
  const size_t start = static_cast<size_t>(frames(atSeconds));
  for (size_t i = 0; i < source.size() && start + i < buffer.size(); ++i) buffer[start + i] += gain * source[i];
}

void Synth::shape(std::vector<float>& buffer, const std::function<float(float)>& gain) {
  for (size_t i = 0; i < buffer.size(); ++i) buffer[i] *= gain(static_cast<float>(i) / kRate);
}

void Synth::fadeEdges(std::vector<float>& buffer, float inSeconds, float outSeconds) {
  const size_t n = buffer.size();
  const size_t in = std::min(n, static_cast<size_t>(frames(inSeconds)));
  const size_t out = std::min(n, static_cast<size_t>(frames(outSeconds)));
  for (size_t i = 0; i < in; ++i) buffer[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) buffer[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Synth::normalize(std::vector<float>& buffer, float peak) {
  float largest = 0.0f;
  for (float s : buffer) largest = std::max(largest, std::fabs(s));
  if (largest <= 0.0f) return;
  for (float& s : buffer) s *= peak / largest;
}

std::vector<float> Synth::seamlessLoop(std::vector<float> buffer, float crossfadeSeconds) {
  const size_t fade = std::min(buffer.size() / 2, static_cast<size_t>(frames(crossfadeSeconds)));
  const size_t length = buffer.size() - fade;
  for (size_t i = 0; i < fade; ++i) {
    // Equal-power weights: the two halves are unrelated noise, so their powers add.
    const float t = static_cast<float>(i) / static_cast<float>(fade);
    const float head = std::sin(t * std::numbers::pi_v<float> / 2.0f);
    const float tail = std::cos(t * std::numbers::pi_v<float> / 2.0f);
    buffer[i] = buffer[i] * head + buffer[length + i] * tail;
  }
  buffer.resize(length);
  return buffer;
}

void Synth::wrapTail(std::vector<float>& buffer, float loopSeconds) {
  const size_t length = static_cast<size_t>(frames(loopSeconds));
  if (length == 0 || buffer.size() <= length) {
    buffer.resize(length, 0.0f);
    return;
  }
  for (size_t i = length; i < buffer.size(); ++i) buffer[i % length] += buffer[i];
  buffer.resize(length);
}

}  // namespace ember
