#pragma once
// A data folder of a run's own, so that runs nobody plays by hand (headless, the bot, a replay)
// never touch the player's stored progress when no --data-dir is given. It is made under the
// system's temporary folder and removed, with everything in it, when the run ends.
#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"

namespace ember::app {

class ScratchDataDir {
 public:
  /// True when the run must not use the player's own folder: no --data-dir, and headless, a
  /// bot or a replay.
  static bool wanted(const Options& options);
  /// A new empty folder; null with `problem` set when none could be made.
  static std::unique_ptr<ScratchDataDir> make(std::string& problem);

  ~ScratchDataDir();
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit ScratchDataDir(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace ember::app
