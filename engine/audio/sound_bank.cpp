#include "engine/audio/sound_bank.h"

#include "engine/core/log.h"

namespace ember {

void SoundBank::add(std::string name, Sound sound) {
  if (sound.empty()) {
    Log::error("SoundBank::add(\"" + name + "\"): the clip has no samples; give it at least one");
    return;
  }
  sounds_[std::move(name)] = std::make_shared<const Sound>(std::move(sound));
}

std::shared_ptr<const Sound> SoundBank::find(std::string_view name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : it->second;
}

std::vector<std::string> SoundBank::names() const {
  std::vector<std::string> out;
  out.reserve(sounds_.size());
  for (const auto& [name, sound] : sounds_) out.push_back(name);
  return out;
}

}  // namespace ember
