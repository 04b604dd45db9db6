#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/audio/detail/audio_command.h"
#include "engine/audio/detail/mixer.h"
#include "engine/audio/sound_bank.h"
#include "engine/loop/engine.h"

namespace ember {

enum class AudioOutput {
  Device,  ///< SDL's default output, opened at the first request; the null output if that
           ///< fails, with one error line saying the game runs silent
  Null,    ///< no device: the mixer runs on the game thread, one frame's worth per frame
  None,    ///< nobody listens (headless runs): requests are checked and told to the listener,
           ///< but no clip is made and nothing is mixed
};

/// Owns the sound bank, the mixer and the output. Requests made during a frame are queued on
/// the game thread and handed to the mixer at the end of the frame, under the device lock for
/// as long as a swap of two vectors takes. Time::paused() pauses every voice. Music asked for
/// while the sound or the music is muted is neither made nor played until both are unmuted.
class AudioModule final : public EngineModule {
 public:
  explicit AudioModule(AudioOutput output = AudioOutput::Device);
  ~AudioModule() override;
  AudioModule(const AudioModule&) = delete;
  AudioModule& operator=(const AudioModule&) = delete;

  SoundBank& bank() { return bank_; }
  const SoundBank& bank() const { return bank_; }

  /// See Audio::play / loop / stopLoop. Unknown names log an error line and play nothing.
  void play(std::string_view name, float gain, float pitch);
  void loop(std::string_view name, std::string_view key, float gain, float fadeInSeconds);
  void stopLoop(std::string_view key, float fadeOutSeconds);
  void setMuted(bool muted);
  bool muted() const { return muted_; }
  /// See Audio::playMusic / stopMusic / setMusicMuted.
  void playMusic(std::string_view name, float gain, float fadeInSeconds);
  void stopMusic(float fadeOutSeconds);
  void setMusicMuted(bool muted);
  bool musicMuted() const { return musicMuted_; }

  /// Told of every request as it is made, on the game thread, with the clip's name (empty for
  /// requests without a clip); for tests and tools that check what the game asked to hear.
  using RequestListener = std::function<void(std::string_view soundName, const AudioCommand&)>;
  void setRequestListener(RequestListener listener) { listener_ = std::move(listener); }

  /// True while a real device plays the mix.
  bool deviceOpen() const { return device_ != 0; }
  /// Null output: the samples mixed at the end of the last frame (1/60 s worth while paused,
  /// as a device keeps pulling). Empty while a device plays.
  const std::vector<float>& lastMix() const { return lastMix_; }
  /// Sample frames mixed since the module was made, on either output.
  uint64_t framesMixed() const { return framesMixed_.load(); }
  /// Voices playing after the latest mix.
  int voiceCount() const { return voiceCount_.load(); }

  void endFrame() override;
  /// Loops belong to the scene that started them: they fade out before its objects go.
  void sceneUnloading() override;

 private:
  static void callback(void* self, Uint8* stream, int bytes);
  void submit(AudioCommand command, std::string_view soundName = {});
  void openDevice();
  /// Falls back to the null output after the device failed to open, saying so once.
  void runSilent(const std::string& reason);
  void closeDevice();
  /// The music asked for while it could not be heard, once it can.
  void startDeferredMusic();
  /// The clip, made if need be; null (after an error line from `call`) when there is none.
  /// With the None output it is checked by name and not made: it would never be heard.
  std::shared_ptr<const Sound> clip(std::string_view call, std::string_view name, bool& known);
  /// Applies the commands handed over and mixes `frames` samples into `out`.
  void mixNow(float* out, int frames);

  SoundBank bank_;
  AudioOutput output_;
  bool deviceTried_ = false;
  bool subsystemUp_ = false;
  SDL_AudioDeviceID device_ = 0;
  bool muted_ = false;
  bool musicMuted_ = false;
  bool paused_ = false;
  RequestListener listener_;
  double nullCarry_ = 0.0;  ///< fraction of a sample frame owed to the next null mix
  struct DeferredMusic {
    std::string name;  ///< empty when none waits
    float gain = 1.0f;
    float fadeInSeconds = 0.0f;
  } deferredMusic_;
  std::string musicPlaying_;  ///< the piece last handed to the mixer as music; empty once stopped

  std::vector<AudioCommand> pending_;  ///< game thread only
  std::vector<AudioCommand> handed_;   ///< shared: under the device lock when a device is open
  Mixer mixer_;                        ///< where the mix runs (audio callback or null mix)
  std::vector<float> lastMix_;
  std::atomic<uint64_t> framesMixed_{0};
  std::atomic<int> voiceCount_{0};
};

}  // namespace ember
