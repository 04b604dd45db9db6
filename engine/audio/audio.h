#pragma once
// Ember's sound: mono float clips at 44100 Hz, mixed by voice with gain, pitch, looping and
// fades, under a voice cap and a soft limiter, out through SDL's default audio device.
//
// Set up: add one AudioModule to the engine (AudioOutput::Null for headless runs and tests)
// and fill its bank (`module.bank().add("coin", sound)`); Synth has the pieces to make clips
// in code, writeWav() writes one out for a listen. Game code then calls the static Audio API:
//   Audio::play("coin");                     one shot
//   Audio::loop("hum", "machine/3");         idempotent: calling it every frame is fine
//   Audio::stopLoop("machine/3");            fades out over kLoopFadeOutSeconds
//   Audio::playMusic("tune", 0.3f);          one piece of music, looping across scene loads
//   Audio::setMuted(true);                   silence; voices go on advancing
//   Audio::setMusicMuted(true);              the music alone fades out and plays on unheard
// Requests reach the mixer at the end of the frame. While Time::paused() no voice advances.
// A scene load fades every loop out, but not the music; one-shots play on. With no
// AudioModule in the current engine every call does nothing, so game code may run without
// sound. The mute choices live in the settings store under "sound.muted" and "music.muted"
// ("1" / "0"): the app calls loadMutedSetting() and loadMusicMutedSetting() once the module is
// added, the controls call saveMutedSetting() and saveMusicMutedSetting().
// Not here: stereo or positional sound, streaming, file decoding, buses, effects.
#include <string_view>

#include "engine/audio/audio_module.h"
#include "engine/audio/detail/mixer.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"
#include "engine/audio/detail/wav_file.h"

namespace ember {

class Audio {
 public:
  static constexpr float kLoopFadeInSeconds = 0.1f;
  static constexpr float kLoopFadeOutSeconds = 0.3f;
  static constexpr float kMusicFadeInSeconds = 2.0f;
  static constexpr float kMusicFadeOutSeconds = 1.0f;
  static constexpr std::string_view kMutedSettingKey = "sound.muted";
  static constexpr std::string_view kMusicMutedSettingKey = "music.muted";

  /// Plays the clip `name` once; `pitch` scales its rate (2 = an octave up).
  static void play(std::string_view name, float gain = 1.0f, float pitch = 1.0f);
  /// Keeps the clip `name` looping under `key` until stopLoop(key); a second call with the
  /// same key while it plays changes nothing.
  static void loop(std::string_view name, std::string_view key, float gain = 1.0f,
                   float fadeInSeconds = kLoopFadeInSeconds);
  static void stopLoop(std::string_view key, float fadeOutSeconds = kLoopFadeOutSeconds);
  static void setMuted(bool muted);
  /// False with no AudioModule.
  static bool muted();

  /// Plays the clip `name` in a loop as the music; see Mixer::playMusic.
  static void playMusic(std::string_view name, float gain = 1.0f, float fadeInSeconds = kMusicFadeInSeconds);
  static void stopMusic(float fadeOutSeconds = kMusicFadeOutSeconds);
  static void setMusicMuted(bool muted);
  /// False with no AudioModule.
  static bool musicMuted();

  /// Mutes when SettingsStore::current() holds "sound.muted" = "1", unmutes otherwise.
  static void loadMutedSetting();
  /// Writes the mute state to SettingsStore::current(); false when the store could not save.
  static bool saveMutedSetting();
  /// The same two for the music, under "music.muted".
  static void loadMusicMutedSetting();
  static bool saveMusicMutedSetting();

  /// The current engine's AudioModule, or null.
  static AudioModule* module();
};

}  // namespace ember
