#include "engine/audio/sound_bank.h"

#include <utility>

#include "engine/core/log.h"

namespace ember {

namespace {
void refuseEmpty(const std::string& name) {
  Log::error("SoundBank::add(\"" + name + "\"): the clip has no samples; give it at least one");
}
}  // namespace

void SoundBank::add(std::string name, Sound sound) {
  if (sound.empty()) return refuseEmpty(name);
  sounds_[std::move(name)] = {std::make_shared<const Sound>(std::move(sound)), {}};
}

void SoundBank::add(std::string name, std::function<Sound()> make) { sounds_[std::move(name)] = {nullptr, std::move(make)}; }

std::shared_ptr<const Sound> SoundBank::find(std::string_view name) const {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.make) {
    Sound made = std::exchange(entry.make, {})();
    if (made.empty()) {
      refuseEmpty(it->first);
      sounds_.erase(it);
      return nullptr;
    }
    entry.sound = std::make_shared<const Sound>(std::move(made));
  }
  return entry.sound;
}

std::vector<std::string> SoundBank::names() const {
  std::vector<std::string> out;
  out.reserve(sounds_.size());
  for (const auto& [name, sound] : sounds_) out.push_back(name);
  return out;
}

}  // namespace ember
