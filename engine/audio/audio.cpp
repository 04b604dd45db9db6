#include "engine/audio/audio.h"

#include "engine/store/settings_store.h"

namespace ember {

AudioModule* Audio::module() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->module<AudioModule>() : nullptr;
}

void Audio::play(std::string_view name, float gain, float pitch) {
  if (AudioModule* m = module()) m->play(name, gain, pitch);
}

void Audio::loop(std::string_view name, std::string_view key, float gain, float fadeInSeconds) {
  if (AudioModule* m = module()) m->loop(name, key, gain, fadeInSeconds);
}

void Audio::stopLoop(std::string_view key, float fadeOutSeconds) {
  if (AudioModule* m = module()) m->stopLoop(key, fadeOutSeconds);
}

void Audio::setMuted(bool muted) {
  if (AudioModule* m = module()) m->setMuted(muted);
}

bool Audio::muted() {
  AudioModule* m = module();
  return m && m->muted();
}

void Audio::loadMutedSetting() { setMuted(SettingsStore::current().getOr(kMutedSettingKey, "0") == "1"); }

bool Audio::saveMutedSetting() { return SettingsStore::current().set(kMutedSettingKey, muted() ? "1" : "0"); }

}  // namespace ember
