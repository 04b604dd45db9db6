#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound.h"

namespace ember {

/// Clips by name. Used on the game thread only; voices keep their clip alive on their own.
class SoundBank {
 public:
  /// Adds or replaces the clip `name`. An empty clip is refused with an error line.
  void add(std::string name, Sound sound);
  /// The clip, or null when the bank has none of that name.
  std::shared_ptr<const Sound> find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  /// Every name, in byte order.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, std::shared_ptr<const Sound>, std::less<>> sounds_;
};

}  // namespace ember
