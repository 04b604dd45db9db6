/*
 * Forwards each static call to the AudioModule of whichever engine is current at that moment.
 * module() looks it up anew every time and nothing is cached here, so replacing the engine needs
 * no reset. The mute settings are read from and written to the settings store through the same
 * public calls.
 */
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

void Audio::playMusic(std::string_view name, float gain, float fadeInSeconds) {
  if (AudioModule* m = module()) m->playMusic(name, gain, fadeInSeconds);
}

void Audio::stopMusic(float fadeOutSeconds) {
  if (AudioModule* m = module()) m->stopMusic(fadeOutSeconds);
}

void Audio::setMusicMuted(bool muted) {
  if (AudioModule* m = module()) m->setMusicMuted(muted);
}

bool Audio::musicMuted() {
  AudioModule* m = module();
  return m && m->musicMuted();
}

// Needs the module in place first: without one, setMuted() drops the value just read.
void Audio::loadMutedSetting() { setMuted(SettingsStore::current().getOr(kMutedSettingKey, "0") == "1"); }

// Call while a module exists. muted() is false without one, so a stored "1" would be overwritten
// with "0".
bool Audio::saveMutedSetting() { return SettingsStore::current().set(kMutedSettingKey, muted() ? "1" : "0"); }

void Audio::loadMusicMutedSetting() {
  setMusicMuted(SettingsStore::current().getOr(kMusicMutedSettingKey, "0") == "1");
}

bool Audio::saveMusicMutedSetting() {
  return SettingsStore::current().set(kMusicMutedSettingKey, musicMuted() ? "1" : "0");
}

}  // namespace ember
