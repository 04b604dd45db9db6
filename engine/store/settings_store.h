#pragma once
// Ember's settings store: string keys to string values, kept in one JSON file
// (`settings.json`, an object of string values) in the data directory.
//   - Every set() and remove() is on disk before it returns: the whole file is written to a
//     temp file beside it, fsynced, renamed over settings.json, and the directory is fsynced,
//     so a crash at any moment leaves the previous or the new file, never a torn one.
//   - A file that cannot be read or has the wrong shape is renamed aside to
//     `settings.json.corrupt-<UTC time>`, reported on the error log, and the store starts empty.
//   - Keys are data, never paths: any text is a key and only ever becomes a JSON key.
//   - Keys and values are UTF-8 text (any bytes that form valid UTF-8, NUL included); text that
//     is not valid UTF-8 is refused with an error line, since a JSON file cannot hold it.
// It does not watch the file for changes made by others, nor lock it against a second process.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

class SettingsStore {
 public:
  static constexpr std::string_view fileName = "settings.json";

  /// A detached store: it keeps values in memory only, and every set() or remove() logs an
  /// error and reports failure. current() hands one out when the app has installed none.
  SettingsStore() = default;

  /// Reads `dir`/settings.json; a missing file is an empty store. Writes go to the same file.
  /// `dir` must exist (see dataDirectory()).
  static SettingsStore open(const std::filesystem::path& dir);

  bool has(std::string_view key) const;
  std::optional<std::string> get(std::string_view key) const;
  std::string getOr(std::string_view key, std::string_view fallback) const;

  /// Sets the value and saves the file. Returns false when the save failed (one error line;
  /// the value is still set in memory) or when key or value is not valid UTF-8 (one error
  /// line; nothing changes).
  bool set(std::string_view key, std::string_view value);
  /// Removes the key and saves the file; false when the save failed (the key is gone from
  /// memory all the same). Removing an absent key writes nothing and returns true.
  bool remove(std::string_view key);
  /// Every key, in byte order.
  std::vector<std::string> keys() const;

  /// The settings file; empty for a detached store.
  const std::filesystem::path& filePath() const { return file_; }

  /// The store the app installed with setCurrent(), for game code that reads and writes
  /// settings without being handed a store. Without one: a detached store (see above).
  static SettingsStore& current();
  /// Installs `store` for current(); nullptr uninstalls. The caller keeps ownership and must
  /// keep the store alive (or uninstall it) for as long as game code may run.
  static void setCurrent(SettingsStore* store);

 private:
  bool save();

  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace ember
