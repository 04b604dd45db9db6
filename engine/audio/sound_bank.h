#pragma once
#include <functional>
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
  /// Adds or replaces the clip `name`, made by `make` when it is first found, so that a bank
  /// of synthesised clips costs nothing until they play. A clip made empty is refused then,
  /// with an error line, and the name leaves the bank.
  void add(std::string name, std::function<Sound()> make);
  /// The clip, or null when the bank has none of that name.
  std::shared_ptr<const Sound> find(std::string_view name) const;
  /// True for a clip added, made or still to be made.
  bool has(std::string_view name) const { return sounds_.find(name) != sounds_.end(); }
  /// Every name, in byte order.
  std::vector<std::string> names() const;

 private:
  struct Entry {
    std::shared_ptr<const Sound> sound;  ///< null until made
    std::function<Sound()> make;         ///< empty once made
  };
  // Mutable: finding a clip may make it.
  mutable std::map<std::string, Entry, std::less<>> sounds_;
};

}  // namespace ember
