#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace ember {

/// Pieces for making clips in code, on whole buffers of samples at Sound::kSampleRate.
/// Times are seconds into the buffer; frequencies are in Hz.
class Synth {
 public:
  /// A seeded generator of its own (splitmix64), apart from the engine's Random, so that a
  /// clip comes out the same whatever the game has drawn.
  class Rng {
   public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    /// Uniform in [0, 1).
    float unit();
    /// Uniform in [-1, 1).
    float signedUnit() { return unit() * 2.0f - 1.0f; }

   private:
    uint64_t state_;
  };

  static int frames(float seconds);
  static std::vector<float> silence(float seconds);
  /// White noise in [-1, 1).
  static std::vector<float> noise(Rng& rng, float seconds);

  /// One-pole filters: gentle 6 dB per octave slopes.
  static void lowPass(std::vector<float>& buffer, float cutoffHz);
  static void highPass(std::vector<float>& buffer, float cutoffHz);
  /// A resonant band-pass whose centre glides (exponentially) from `fromHz` to `toHz` over
  /// the buffer; `q` narrows the band.
  static void bandPass(std::vector<float>& buffer, float fromHz, float toHz, float q);

  /// Adds a sine at `atSeconds` with a 2 ms attack that decays by e every `decaySeconds`.
  static void addTone(std::vector<float>& buffer, float atSeconds, float hz, float gain, float decaySeconds);
  /// Adds a sine note `holdSeconds` long: a 5 ms attack, a decay by e every `decaySeconds`,
  /// then a 60 ms release to silence. Cheap enough for the thousands of notes of a tune.
  static void addNote(std::vector<float>& buffer, float atSeconds, float hz, float gain, float holdSeconds,
                      float decaySeconds);
  /// Adds `source` scaled by `gain` from `atSeconds` on; what falls past the end is cut.
  static void mixInto(std::vector<float>& buffer, const std::vector<float>& source, float atSeconds, float gain);
  /// Multiplies every sample by `gain(t)`, t in seconds.
  static void shape(std::vector<float>& buffer, const std::function<float(float)>& gain);
  /// Linear ramps from and to silence at both ends, so that a clip neither starts nor ends on a click.
  static void fadeEdges(std::vector<float>& buffer, float inSeconds, float outSeconds);
  /// Scales the buffer so that its largest magnitude is `peak` (a silent buffer stays silent).
  static void normalize(std::vector<float>& buffer, float peak);
  /// Folds the last `crossfadeSeconds` over the start, so that the shorter result repeats
  /// without a seam: its last sample runs on into its first as in the original.
  static std::vector<float> seamlessLoop(std::vector<float> buffer, float crossfadeSeconds);
  /// Cuts the buffer to `loopSeconds` and adds what rang on past that point onto its start,
  /// so that notes still sounding at the end of a tune ring on into its repeat.
  static void wrapTail(std::vector<float>& buffer, float loopSeconds);
};

}  // namespace ember
