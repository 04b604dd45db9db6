#include "engine/audio/detail/mixer.h"

#include <algorithm>
#include <cmath>

namespace ember {

void Mixer::fade(Voice& voice, float from, float to, float seconds, bool endAtSilence) {
  voice.endAtSilence = endAtSilence;
  const float frames = seconds * Sound::kSampleRate;
  if (frames < 1.0f) {
    voice.level = to;
    voice.levelStep = 0.0f;
    return;
  }
  voice.level = from;
  voice.levelStep = (to - from) / frames;
}

bool Mixer::admit() {
  if (voiceCount() < kMaxVoices) return true;
  auto oneShot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.looping; });
  if (oneShot == voices_.end()) return false;
  voices_.erase(oneShot);
  return true;
}

void Mixer::play(std::shared_ptr<const Sound> sound, float gain, float pitch, float fadeInSeconds) {
  if (!sound || sound->empty() || pitch <= 0.0f || !admit()) return;
  Voice& v = voices_.emplace_back();
  v.sound = std::move(sound);
  v.gain = gain;
  v.pitch = pitch;
  fade(v, 0.0f, 1.0f, fadeInSeconds, false);
}

void Mixer::loop(std::shared_ptr<const Sound> sound, uint64_t key, float gain, float fadeInSeconds) {
  for (Voice& v : voices_) {
    if (!v.looping || v.music || v.key != key) continue;
    if (v.endAtSilence) fade(v, v.level, 1.0f, fadeInSeconds * (1.0f - v.level), false);
    return;
  }
  if (!sound || sound->empty() || !admit()) return;
  Voice& v = voices_.emplace_back();
  v.sound = std::move(sound);
  v.gain = gain;
  v.looping = true;
  v.key = key;
  fade(v, 0.0f, 1.0f, fadeInSeconds, false);
}

void Mixer::stopLoop(uint64_t key, float fadeOutSeconds) {
  for (Voice& v : voices_)
    if (v.looping && !v.music && v.key == key && !v.endAtSilence) fade(v, v.level, 0.0f, fadeOutSeconds * v.level, true);
  std::erase_if(voices_, [](const Voice& v) { return v.endAtSilence && v.level <= 0.0f; });
}

void Mixer::stopLoops(float fadeOutSeconds) {
  for (Voice& v : voices_)
    if (v.looping && !v.music && !v.endAtSilence) fade(v, v.level, 0.0f, fadeOutSeconds * v.level, true);
  std::erase_if(voices_, [](const Voice& v) { return v.endAtSilence && v.level <= 0.0f; });
}

bool Mixer::looping(uint64_t key) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [key](const Voice& v) { return v.looping && !v.music && v.key == key && !v.endAtSilence; });
}

void Mixer::playMusic(std::shared_ptr<const Sound> sound, float gain, float fadeInSeconds) {
  if (!sound || sound->empty()) return;
  for (const Voice& v : voices_)
    if (v.music && !v.endAtSilence && v.sound == sound) return;
  stopMusic(fadeInSeconds);
  if (!admit()) return;
  Voice& v = voices_.emplace_back();
  v.sound = std::move(sound);
  v.gain = gain;
  v.looping = true;
  v.music = true;
  if (musicMuted_)
    fade(v, 0.0f, 0.0f, 0.0f, false);
  else
    fade(v, 0.0f, 1.0f, fadeInSeconds, false);
}

void Mixer::stopMusic(float fadeOutSeconds) {
  for (Voice& v : voices_)
    if (v.music && !v.endAtSilence) fade(v, v.level, 0.0f, fadeOutSeconds * v.level, true);
  std::erase_if(voices_, [](const Voice& v) { return v.endAtSilence && v.level <= 0.0f; });
}

void Mixer::setMusicMuted(bool muted, float fadeSeconds) {
  musicMuted_ = muted;
  for (Voice& v : voices_) {
    if (!v.music || v.endAtSilence) continue;
    if (muted)
      fade(v, v.level, 0.0f, fadeSeconds * v.level, false);
    else
      fade(v, v.level, 1.0f, fadeSeconds * (1.0f - v.level), false);
  }
}

bool Mixer::musicPlaying() const {
  return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.music && !v.endAtSilence; });
}

bool Mixer::render(Voice& voice, float* out, int frames) {
  const std::vector<float>& s = voice.sound->samples();
  const size_t n = s.size();
  for (int i = 0; i < frames; ++i) {
    const size_t i0 = static_cast<size_t>(voice.position);
    const float frac = static_cast<float>(voice.position - static_cast<double>(i0));
    const float a = s[i0];
    const float b = i0 + 1 < n ? s[i0 + 1] : (voice.looping ? s[0] : 0.0f);
    out[i] += (a + (b - a) * frac) * voice.gain * voice.level;

    if (voice.levelStep != 0.0f) {
      voice.level += voice.levelStep;
      if (voice.levelStep < 0.0f && voice.level <= 0.0f) {
        voice.level = 0.0f;
        voice.levelStep = 0.0f;
        if (voice.endAtSilence) return false;
      } else if (voice.levelStep > 0.0f && voice.level >= 1.0f) {
        voice.level = 1.0f;
        voice.levelStep = 0.0f;
      }
    }
    voice.position += voice.pitch;
    if (voice.position >= static_cast<double>(n)) {
      if (!voice.looping) return false;
      voice.position = std::fmod(voice.position, static_cast<double>(n));
    }
  }
  return true;
}

bool Mixer::advance(Voice& voice, int frames) {
  if (voice.levelStep != 0.0f) {
    const float bound = voice.levelStep < 0.0f ? 0.0f : 1.0f;
    const float steps = std::ceil((bound - voice.level) / voice.levelStep);
    if (steps <= static_cast<float>(frames)) {
      const bool silent = voice.levelStep < 0.0f;
      voice.level = bound;
      voice.levelStep = 0.0f;
      if (silent && voice.endAtSilence) return false;
    } else {
      voice.level += voice.levelStep * static_cast<float>(frames);
    }
  }
  const double n = static_cast<double>(voice.sound->samples().size());
  voice.position += static_cast<double>(voice.pitch) * frames;
  if (voice.position >= n) {
    if (!voice.looping) return false;
    voice.position = std::fmod(voice.position, n);
  }
  return true;
}

float Mixer::softLimit(float x) {
  const float magnitude = std::fabs(x);
  if (magnitude <= kLimiterKnee) return x;
  const float room = 1.0f - kLimiterKnee;
  const float bent = kLimiterKnee + room * std::tanh((magnitude - kLimiterKnee) / room);
  return std::copysign(std::min(bent, std::nextafter(1.0f, 0.0f)), x);
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  if (paused_ || frames <= 0) return;
  if (muted_ && master_ == 0.0f) {
    std::erase_if(voices_, [&](Voice& v) { return !advance(v, frames); });
    return;
  }
  std::erase_if(voices_, [&](Voice& v) { return !render(v, out, frames); });
  const float target = muted_ ? 0.0f : 1.0f;
  const float step = 1.0f / (kMuteRampSeconds * Sound::kSampleRate);
  for (int i = 0; i < frames; ++i) {
    if (master_ != target) master_ = master_ < target ? std::min(target, master_ + step) : std::max(target, master_ - step);
    out[i] = softLimit(out[i] * master_);
  }
}

}  // namespace ember
