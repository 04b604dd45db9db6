#pragma once
// Ember's settings store: string keys to string values, kept in one JSON file
// (`settings.json`, an object of string values) in the data directory.
//   - Every set() and remove() that changes something is on disk before it returns: the whole
//     file is written to a temp file beside it (created afresh, never through a link), fsynced,
//     renamed over settings.json, and the directory is fsynced, so a crash at any moment leaves
//     the previous or the new file, never a torn one. A set() that changes nothing writes
//     nothing once the file holds the values in memory.
//   - A save that fails keeps the values in memory, logs one error line for the whole run of
//     failures, and the next save that works writes every value.
//   - A file that cannot be read as a JSON object (or is not a regular file) is renamed aside to
//     `settings.json.corrupt-<UTC time>`, reported on the error log, and the store keeps the
//     top-level entries that still read one by one (a bad number or bad bytes elsewhere spoil
//     only their own entry); none, it starts empty. An object with some values that are not
//     strings keeps its string entries, and of two entries of one key the first string one: a
//     copy of the file is kept aside under the same kind of name, and one error line names
//     what was dropped.
//   - A file past maxFileBytes is set aside whole as well, and only the entries that read in its
//     first oversizedHeadBytes are kept: the game's own take a few hundred bytes.
//   - Keys are data, never paths: any text is a key and only ever becomes a JSON key.
//   - Keys and values are UTF-8 text (any bytes that form valid UTF-8, NUL included); text that
//     is not valid UTF-8 is refused with an error line, since a JSON file cannot hold it.
// It does not watch the file for changes made by others, nor lock it against a second process.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

class SettingsStore {
 public:
  static constexpr std::string_view fileName = "settings.json";

  using Values = std::map<std::string, std::string, std::less<>>;

  /// What the bytes of a settings file hold.
  struct Contents {
    /// Every entry whose value is a string (the first of a key), also when the whole does not
    /// parse.
    Values values;
    /// The other entries of a file that parses, each as `"key" (type)` or `"key" (a second
    /// one)`, in file order.
    std::vector<std::string> dropped;
    /// Why the file does not read as a whole (not JSON, not an object, too deep); empty when
    /// it reads.
    std::string problem;
  };

  /// The largest settings file the store writes or reads: a set() that would pass it is refused
  /// with one line and changes nothing; a larger file found by open() is set aside whole, and
  /// only the entries that read in its first oversizedHeadBytes are kept.
  static constexpr size_t maxFileBytes = 1 << 20;
  /// Half the cap: the kept entries are written again at once, and written out (indented, one
  /// line each) an entry takes at most 5/3 of its fewest bytes, so the new file stays under it.
  static constexpr size_t oversizedHeadBytes = maxFileBytes / 2;

  /// A detached store: it keeps values in memory only, and every set() or remove() logs an
  /// error and reports failure. current() hands one out when the app has installed none.
  SettingsStore() = default;

  /// Reads `dir`/settings.json; a missing file is an empty store. Writes go to the same file.
  /// `dir` must exist (see dataDirectory()).
  static SettingsStore open(const std::filesystem::path& dir);

  /// Reads the bytes of a settings file; never throws, logs nothing.
  static Contents parse(std::string_view bytes);

  bool has(std::string_view key) const;
  std::optional<std::string> get(std::string_view key) const;
  std::string getOr(std::string_view key, std::string_view fallback) const;

  /// Sets the value and saves the file. Returns false when the save failed (the value is still
  /// set in memory), or when key or value is not valid UTF-8 or the file would pass
  /// maxFileBytes (one error line; nothing changes).
  bool set(std::string_view key, std::string_view value);
  /// Removes the key and saves the file; false when the save failed (the key is gone from
  /// memory all the same). Removing an absent key writes nothing and returns true.
  bool remove(std::string_view key);
  /// Every key, in byte order.
  std::vector<std::string> keys() const;

  /// The settings file; empty for a detached store.
  const std::filesystem::path& filePath() const { return file_; }

  /// Called with filePath() after each write that reached the disk (not for a set() that
  /// changed nothing): the place for a platform to mirror the file elsewhere, e.g. a browser's
  /// persistent storage. Runs on the caller's thread, inside set() or remove().
  void setAfterSave(std::function<void(const std::filesystem::path&)> hook) { afterSave_ = std::move(hook); }

  /// The store the app installed with setCurrent(), for game code that reads and writes
  /// settings without being handed a store. Without one: a detached store (see above).
  static SettingsStore& current();
  /// Installs `store` for current(); nullptr uninstalls. The caller keeps ownership and must
  /// keep the store alive (or uninstall it) for as long as game code may run.
  static void setCurrent(SettingsStore* store);

 private:
  bool save();
  bool save(const std::string& text);
  /// The file's text for values_.
  std::string text() const;

  std::filesystem::path file_;
  Values values_;
  /// The file may not hold values_: a save failed, or entries were dropped and not yet written.
  bool unsaved_ = false;
  /// A failed save was reported and none has worked since.
  bool failing_ = false;
  std::function<void(const std::filesystem::path&)> afterSave_;
};

}  // namespace ember
