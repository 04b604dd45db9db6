/*
 * Queues the game's sound requests as commands and hands them over once a frame to wherever the
 * mixer runs: SDL's callback with a device open, the game thread with the null output. submit()
 * tells the listener and appends to pending_, endFrame() passes the batch on through handed_, and
 * mixNow() applies it before mixing. With a device open, the game thread touches handed_ only
 * under the device lock. Music asked for while muted waits in deferredMusic_ instead of the queue.
 */
#include "engine/audio/audio_module.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/detail/driver_chatter.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/page.h"

namespace ember {

namespace {

// Equal keys hash equally within one run, which is what lets stopLoop() find the voice loop()
// started; the value is not fit for storing.
uint64_t keyHash(std::string_view key) { return std::hash<std::string_view>{}(key); }

void apply(Mixer& mixer, const AudioCommand& c) {
  switch (c.kind) {
    case AudioCommand::Kind::Play: mixer.play(c.sound, c.gain, c.pitch, c.fadeSeconds); break;
    case AudioCommand::Kind::Loop: mixer.loop(c.sound, c.key, c.gain, c.fadeSeconds); break;
    case AudioCommand::Kind::StopLoop: mixer.stopLoop(c.key, c.fadeSeconds); break;
    case AudioCommand::Kind::StopLoops: mixer.stopLoops(c.fadeSeconds); break;
    case AudioCommand::Kind::PlayMusic: mixer.playMusic(c.sound, c.gain, c.fadeSeconds); break;
    case AudioCommand::Kind::StopMusic: mixer.stopMusic(c.fadeSeconds); break;
    case AudioCommand::Kind::SetMusicMuted: mixer.setMusicMuted(c.on, c.fadeSeconds); break;
    case AudioCommand::Kind::SetMuted: mixer.setMuted(c.on); break;
    case AudioCommand::Kind::SetPaused: mixer.setPaused(c.on); break;
  }
}

constexpr float kSceneEndFadeSeconds = 0.1f;
constexpr float kMusicMuteFadeSeconds = 0.3f;

}  // namespace

AudioModule::AudioModule(AudioOutput output) : output_(output) {}

// Closing in the body stops the callback before the members it reaches through its userdata are
// destroyed.
AudioModule::~AudioModule() { closeDevice(); }

// Callers must test `known`, not the pointer: with the None output a good name gives known = true
// and a null clip. On the other outputs find() may synthesise the clip here, on the game thread.
std::shared_ptr<const Sound> AudioModule::clip(std::string_view call, std::string_view name, bool& known) {
  known = output_ == AudioOutput::None ? bank_.has(name) : false;
  std::shared_ptr<const Sound> sound = known ? nullptr : bank_.find(name);
  if (sound) known = true;
  if (!known)
    Log::error("Audio::" + std::string(call) + "(\"" + std::string(name) + "\"): no sound of that name; add it to the bank first");
  return sound;
}

void AudioModule::play(std::string_view name, float gain, float pitch) {
  bool known = false;
  auto sound = clip("play", name, known);
  if (!known) return;
  // Written as a negation so that NaN is refused along with zero and negative pitch.
  if (!(pitch > 0.0f)) {
    Log::error("Audio::play(\"" + std::string(name) + "\"): pitch must be above 0 (1 plays the clip as made)");
    return;
  }
  submit({.kind = AudioCommand::Kind::Play, .sound = std::move(sound), .gain = gain, .pitch = pitch}, name);
}

void AudioModule::loop(std::string_view name, std::string_view key, float gain, float fadeInSeconds) {
  bool known = false;
  auto sound = clip("loop", name, known);
  if (!known) return;
  submit({.kind = AudioCommand::Kind::Loop, .sound = std::move(sound), .key = keyHash(key), .gain = gain,
          .fadeSeconds = fadeInSeconds},
         name);
}

void AudioModule::stopLoop(std::string_view key, float fadeOutSeconds) {
  submit({.kind = AudioCommand::Kind::StopLoop, .key = keyHash(key), .fadeSeconds = fadeOutSeconds});
}

void AudioModule::setMuted(bool muted) {
  // Set before startDeferredMusic(), which tests it; the unmute is also queued ahead of the music
  // it releases.
  muted_ = muted;
  submit({.kind = AudioCommand::Kind::SetMuted, .on = muted});
  startDeferredMusic();
}

void AudioModule::playMusic(std::string_view name, float gain, float fadeInSeconds) {
  if (muted_ || musicMuted_ || output_ == AudioOutput::None) {
    // A tune is seconds of synthesis: made only once someone can hear it.
    if (!bank_.has(name)) {
      Log::error("Audio::playMusic(\"" + std::string(name) + "\"): no sound of that name; add it to the bank first");
      return;
    }
    // This path bypasses submit(), so the listener is told here, with no clip in the command. It
    // hears of the piece again if the deferred music later starts.
    if (listener_) listener_(name, {.kind = AudioCommand::Kind::PlayMusic, .gain = gain, .fadeSeconds = fadeInSeconds});
    if (musicPlaying_ == name) return;  // it plays on unheard, as a second ask would leave it
    // Must come before the assignment below, because stopMusic() clears deferredMusic_. With
    // several requests while muted, the last one waits.
    if (!musicPlaying_.empty()) stopMusic(fadeInSeconds);
    deferredMusic_ = {std::string(name), gain, fadeInSeconds};
    return;
  }
  bool known = false;
  auto sound = clip("playMusic", name, known);
  if (!known) return;
  deferredMusic_ = {};
  musicPlaying_ = name;
  submit({.kind = AudioCommand::Kind::PlayMusic, .sound = std::move(sound), .gain = gain, .fadeSeconds = fadeInSeconds},
         name);
}

void AudioModule::startDeferredMusic() {
  if (deferredMusic_.name.empty() || muted_ || musicMuted_ || output_ == AudioOutput::None) return;
  // Moved into a local because playMusic() takes the name as a view and clears deferredMusic_
  // before its last use of it.
  const DeferredMusic music = std::exchange(deferredMusic_, {});
  playMusic(music.name, music.gain, music.fadeInSeconds);
}

void AudioModule::stopMusic(float fadeOutSeconds) {
  deferredMusic_ = {};
  musicPlaying_.clear();
  submit({.kind = AudioCommand::Kind::StopMusic, .fadeSeconds = fadeOutSeconds});
}

void AudioModule::setMusicMuted(bool muted) {
  musicMuted_ = muted;
  submit({.kind = AudioCommand::Kind::SetMusicMuted, .fadeSeconds = kMusicMuteFadeSeconds, .on = muted});
  startDeferredMusic();
}

void AudioModule::submit(AudioCommand command, std::string_view soundName) {
  // The listener comes first: the next line moves the command's clip away.
  if (listener_) listener_(soundName, command);
  pending_.push_back(std::move(command));
}

void AudioModule::sceneUnloading() {
  submit({.kind = AudioCommand::Kind::StopLoops, .fadeSeconds = kSceneEndFadeSeconds});
}

void AudioModule::endFrame() {
  // Only a change is sent, and it goes last in the frame's batch, so sounds requested in the frame
  // that pauses are admitted but do not advance until the pause ends.
  if (Time::paused() != paused_) {
    paused_ = Time::paused();
    submit({.kind = AudioCommand::Kind::SetPaused, .on = paused_});
  }
  // If opening fails, output_ becomes Null and this same call falls through to the null mix below,
  // so the batch is not lost.
  if (output_ == AudioOutput::Device && !deviceTried_ && !pending_.empty()) openDevice();

  if (device_ != 0) {
    // Sounds asked for before the page lets sound out would all be heard at once when it does.
    if (!page::soundAllowed())
      std::erase_if(pending_, [](const AudioCommand& c) { return c.kind == AudioCommand::Kind::Play; });
    if (pending_.empty()) return;
    SDL_LockAudioDevice(device_);
    // An empty handed_ means the callback has taken the last batch, and a swap keeps the lock
    // short. Otherwise the new commands are appended, which keeps them in request order.
    if (handed_.empty()) std::swap(handed_, pending_);
    else for (auto& c : pending_) handed_.push_back(std::move(c));
    SDL_UnlockAudioDevice(device_);
    pending_.clear();
    return;
  }
  if (output_ == AudioOutput::None) {
    pending_.clear();
    return;
  }
  if (output_ != AudioOutput::Null) return;

  std::swap(handed_, pending_);
  pending_.clear();
  int frames = 0;
  // The paused mixer writes silence whatever the length, and nullCarry_ is left alone so the
  // fraction owed survives the pause.
  if (paused_) {
    frames = static_cast<int>(std::lround(Engine::kFixedDeltaTime * Sound::kSampleRate));
  } else {
    // Carrying the fraction keeps the mix in step with game time. At 1/128 s a frame is 344.53125
    // samples: the first mixes 344 and carries 0.53125, the second mixes 345 and carries 0.0625.
    nullCarry_ += static_cast<double>(Time::deltaTime()) * Sound::kSampleRate;
    frames = static_cast<int>(nullCarry_);
    nullCarry_ -= frames;
  }
  lastMix_.resize(static_cast<size_t>(frames));
  mixNow(lastMix_.data(), frames);
}

// SDL holds the device lock around its callback, so handed_ needs no further locking here.
// Commands take effect at the start of a buffer, and the two atomics publish the results to the
// game thread.
void AudioModule::mixNow(float* out, int frames) {
  for (const AudioCommand& c : handed_) apply(mixer_, c);
  handed_.clear();
  mixer_.mix(out, frames);
  framesMixed_ += static_cast<uint64_t>(frames);
  voiceCount_ = mixer_.voiceCount();
}

void AudioModule::callback(void* self, Uint8* stream, int bytes) {
  static_cast<AudioModule*>(self)->mixNow(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void AudioModule::openDevice() {
  deviceTried_ = true;
  quietAudioDriverChatter();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    runSilent(SDL_GetError());
    return;
  }
  subsystemUp_ = true;
  SDL_AudioSpec want{};
  want.freq = Sound::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &AudioModule::callback;
  want.userdata = this;
  // No changes allowed: SDL converts our mono float stream to whatever the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    // Copied before closeDevice(), whose SDL calls may overwrite the error text.
    const std::string reason = SDL_GetError();
    closeDevice();
    runSilent(reason);
    return;
  }
  Log::trace("audioOutput", {{"device", true}, {"driver", SDL_GetCurrentAudioDriver()}});
  // SDL opens a device paused; the callback starts running only from here.
  SDL_PauseAudioDevice(device_, 0);
}

void AudioModule::runSilent(const std::string& reason) {
  Log::trace("audioOutput", {{"device", false}, {"reason", reason}});
  Log::error("Audio: no sound device could be opened (" + reason + "); the game runs silent");
  output_ = AudioOutput::Null;
}

void AudioModule::closeDevice() {
  // The device goes before its subsystem. Resetting both fields makes a second call harmless, as
  // when the destructor runs after a failed open.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemUp_ = false;
}

}  // namespace ember
