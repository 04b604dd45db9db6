#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/sound.h"

namespace ember {

/// Sums voices into a mono float buffer at Sound::kSampleRate. Single-threaded: AudioModule
/// calls it from SDL's audio callback (under the device lock) or, with a null output, from
/// the game thread. Fades and times are in seconds of output, not of game time.
class Mixer {
 public:
  /// Voices beyond this steal the oldest one-shot; with only loops playing, a new voice is dropped.
  static constexpr int kMaxVoices = 24;
  /// The mix passes unchanged below this level and bends smoothly toward (never reaching) 1 above.
  static constexpr float kLimiterKnee = 0.8f;
  /// Muting and unmuting ramp the whole mix over this long, so neither clicks.
  static constexpr float kMuteRampSeconds = 0.005f;

  /// Plays `sound` once. `pitch` scales the playback rate (2 = an octave up, shorter).
  void play(std::shared_ptr<const Sound> sound, float gain, float pitch, float fadeInSeconds);
  /// Plays `sound` in a loop under `key`. With a loop of that key already playing nothing
  /// changes; one fading out fades back in.
  void loop(std::shared_ptr<const Sound> sound, uint64_t key, float gain, float fadeInSeconds);
  /// Fades the loop `key` out over `fadeOutSeconds` and ends it; 0 ends it at once.
  void stopLoop(uint64_t key, float fadeOutSeconds);
  /// stopLoop for every loop; the music plays on.
  void stopLoops(float fadeOutSeconds);
  /// Plays `sound` in a loop as the music, which no stopLoops() ends. Another piece playing
  /// fades out as this one fades in; the same piece already playing changes nothing.
  void playMusic(std::shared_ptr<const Sound> sound, float gain, float fadeInSeconds);
  void stopMusic(float fadeOutSeconds);
  /// Muted, the music fades to silence over `fadeSeconds` and plays on unheard; unmuted it
  /// fades back in. The other voices are not touched.
  void setMusicMuted(bool muted, float fadeSeconds);
  /// True while music plays, even muted.
  bool musicPlaying() const;
  /// Muted, the mix is silent while voices go on advancing.
  void setMuted(bool muted) { muted_ = muted; }
  /// Paused, the mix is silent and no voice advances.
  void setPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  /// Writes `frames` samples of the mix to `out`, each in (-1, 1).
  void mix(float* out, int frames);

  int voiceCount() const { return static_cast<int>(voices_.size()); }
  bool looping(uint64_t key) const;

  /// The limiter's curve: identity up to kLimiterKnee, then tanh-shaped toward ±1.
  static float softLimit(float x);

 private:
  struct Voice {
    std::shared_ptr<const Sound> sound;
    double position = 0.0;  ///< in frames of the clip, fractional under pitch
    float gain = 1.0f;
    float pitch = 1.0f;
    float level = 1.0f;      ///< fade level in [0, 1]
    float levelStep = 0.0f;  ///< per output frame
    bool looping = false;
    bool endAtSilence = false;  ///< fading out: the voice ends when level reaches 0
    bool music = false;         ///< a looping voice that only the music calls touch
    uint64_t key = 0;
  };
  /// Makes room for one more voice; false when it must be dropped.
  bool admit();
  /// Adds the voice into `out`; false once the voice has ended.
  static bool render(Voice& voice, float* out, int frames);
  /// What render() does to the voice, without the samples: for a mix nobody can hear.
  static bool advance(Voice& voice, int frames);
  static void fade(Voice& voice, float from, float to, float seconds, bool endAtSilence);

  std::vector<Voice> voices_;  ///< oldest first
  float master_ = 1.0f;
  bool muted_ = false;
  bool musicMuted_ = false;
  bool paused_ = false;
};

}  // namespace ember
