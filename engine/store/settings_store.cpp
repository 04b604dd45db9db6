#include "engine/store/settings_store.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/store/durable_file.h"
#include "engine/store/persist.h"
#include "engine/store/top_level_entries.h"

namespace ember {
namespace fs = std::filesystem;

namespace {

SettingsStore* installed = nullptr;

/// Dropped entries named one by one in the error line; the rest are counted.
constexpr size_t kNamedDrops = 8;

/// A key or value as it appears in a log line: JSON-quoted, bad bytes shown as U+FFFD, long ones cut.
std::string forLog(std::string_view text) { return jsonQuoted(text); }

/// The JSON writer refuses text that is not UTF-8, so asking it is the check.
bool isUtf8(std::string_view text) {
  try {
    (void)nlohmann::json(std::string(text)).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

/// `file`.corrupt-<UTC time>, with a counter when a file of that name exists already.
fs::path freeAsideName(const fs::path& file) {
  fs::path base = file;
  base += ".corrupt-" + utcStamp();
  fs::path aside = base;
  std::error_code ec;
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
    aside = base;
    aside += "-" + std::to_string(n);
  }
  return aside;
}

/// Moves a bad settings file out of the way under a name no other file has, and reports it
/// with what was kept of it (`kept` entries, read one by one).
void setAside(const fs::path& file, const std::string& problem, size_t kept) {
  const fs::path aside = freeAsideName(file);
  const std::string after = kept == 0 ? "started empty"
                                      : "kept the " + std::to_string(kept) + (kept == 1 ? " entry" : " entries") +
                                            " that still read";
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    Log::error("SettingsStore: " + file.string() + " " + problem + "; could not move it aside to " +
               aside.string() + " (" + ec.message() + "); " + (kept == 0 ? std::string("starting empty") : after));
    return;
  }
  fsyncDirectory(file.parent_path());
  Log::error("SettingsStore: " + file.string() + " " + problem + "; moved it aside to " +
             aside.filename().string() + " and " + after);
}

/// "a" (number), "b" (boolean) and 3 more
std::string listOf(const std::vector<std::string>& entries) {
  std::string text;
  const size_t named = std::min(entries.size(), kNamedDrops);
  for (size_t i = 0; i < named; ++i) {
    if (i > 0) text += i + 1 == named && named == entries.size() ? " and " : ", ";
    text += entries[i];
  }
  if (named < entries.size()) text += " and " + std::to_string(entries.size() - named) + " more";
  return text;
}

}  // namespace

SettingsStore::Contents SettingsStore::parse(std::string_view bytes) {
  Contents contents;
  // Only whether the whole reads is asked here; a sorted object (not one in file order, whose
  // look-ups are linear) keeps a file of many keys from taking time in their number squared.
  std::optional<nlohmann::json> doc = parseJsonBounded<nlohmann::json>(bytes, contents.problem);
  if (doc && !doc->is_object())
    contents.problem = std::string("holds a JSON ") + doc->type_name() + " instead of an object";
  // The entries come from the tolerant scan whether or not the whole parses: one spoilt entry
  // costs only itself, and of two entries of one key the first readable one is kept.
  for (const TopLevelEntry& entry : scanTopLevelEntries(bytes)) {
    if (entry.readable() && contents.values.emplace(entry.key, entry.value).second) continue;
    const std::string name = entry.keyReadable ? forLog(entry.key) : std::string("an unreadable key");
    const std::string what = entry.readable() ? "a second one" : entry.type.empty() ? "unreadable" : entry.type;
    contents.dropped.push_back(name + " (" + what + ")");
  }
  if (!contents.problem.empty()) contents.dropped.clear();
  return contents;
}

SettingsStore SettingsStore::open(const fs::path& dir) {
  SettingsStore store;
  store.file_ = dir / fileName;
  std::string bytes, problem;
  Contents contents;
  std::error_code ec;
  const bool regular = fs::is_regular_file(fs::symlink_status(store.file_, ec));
  const std::uintmax_t size = regular ? fs::file_size(store.file_, ec) : 0;
  if (regular && !ec && size > maxFileBytes) {
    // Too large to read whole or to write again. The game's own entries take a few hundred
    // bytes: those in the file's head are kept as a damaged file's are, the rest goes unread.
    if (readRegularFile(store.file_, bytes, problem, oversizedHeadBytes) == FileRead::ok) contents = parse(bytes);
    contents.problem = "is " + std::to_string(size) + " bytes, more than a settings file may hold (" +
                       std::to_string(maxFileBytes) + "); only its first " + std::to_string(oversizedHeadBytes) +
                       " bytes were read";
  } else {
    const FileRead read = readRegularFile(store.file_, bytes, problem);
    if (read == FileRead::missing) return store;
    if (read == FileRead::ok) contents = parse(bytes);
    else contents.problem = problem;
  }
  if (!contents.problem.empty()) {
    setAside(store.file_, contents.problem, contents.values.size());
    store.values_ = std::move(contents.values);
    // What was kept goes into a new file at once, so the set-aside one is never needed to play.
    if (!store.values_.empty()) {
      store.unsaved_ = true;
      store.save();
    }
    return store;
  }
  store.values_ = std::move(contents.values);
  if (contents.dropped.empty()) return store;

  // Only some entries are bad: keep the rest, and the file as it was for a person to look at.
  const std::string what = "SettingsStore: " + store.file_.string() + " holds entries that cannot be used: " +
                           listOf(contents.dropped) + "; dropped those and kept the text entries (" +
                           std::to_string(store.values_.size()) + ")";
  const fs::path aside = freeAsideName(store.file_);
  const std::string copyFailure = writeFileDurably(aside, bytes);
  store.unsaved_ = true;
  if (!copyFailure.empty()) {
    Log::error(what + "; could not keep a copy of the file (" + copyFailure + ")");
    return store;
  }
  Log::error(what + "; the file as it was is kept as " + aside.filename().string());
  store.save();
  return store;
}

bool SettingsStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<std::string> SettingsStore::get(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string SettingsStore::getOr(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

bool SettingsStore::set(std::string_view key, std::string_view value) {
  if (!isUtf8(key)) {
    Log::error("SettingsStore: key " + forLog(key) +
               " is not valid UTF-8 text; nothing stored (encode binary keys, e.g. as hex, first)");
    return false;
  }
  if (!isUtf8(value)) {
    Log::error("SettingsStore: the value for key " + forLog(key) +
               " is not valid UTF-8 text; nothing stored (encode binary values, e.g. as base64, first)");
    return false;
  }
  const auto it = values_.find(key);
  std::optional<std::string> before;
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::string(value));
  } else {
    if (it->second == value && !unsaved_ && !file_.empty()) return true;  // the file holds it already
    before = std::exchange(it->second, std::string(value));
  }
  std::string contents = text();
  if (contents.size() > maxFileBytes) {
    if (before) values_.find(key)->second = std::move(*before);
    else values_.erase(values_.find(key));
    Log::error("SettingsStore: the value for key " + forLog(key) + " would make " + file_.string() + " " +
               std::to_string(contents.size()) + " bytes, more than a settings file may hold (" +
               std::to_string(maxFileBytes) + "); nothing stored");
    return false;
  }
  return save(contents);
}

bool SettingsStore::remove(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return true;
  values_.erase(it);
  return save();
}

std::vector<std::string> SettingsStore::keys() const {
  std::vector<std::string> result;
  result.reserve(values_.size());
  for (const auto& [key, value] : values_) result.push_back(key);
  return result;
}

std::string SettingsStore::text() const {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  return doc.dump(2) + "\n";
}

bool SettingsStore::save() { return save(text()); }

bool SettingsStore::save(const std::string& text) {
  if (file_.empty()) {
    Log::error(
        "SettingsStore: no settings file is open, the change is kept in memory only; open one with "
        "SettingsStore::open(dir) and install it with SettingsStore::setCurrent()");
    return false;
  }
  const std::string failure = writeFileDurably(file_, text);
  if (!failure.empty()) {
    unsaved_ = true;
    if (!failing_)
      Log::error("SettingsStore: could not save " + file_.string() + " (" + failure +
                 "); the game goes on with every value in memory and writes them all at the next save that "
                 "works (further failures are not reported until then)");
    failing_ = true;
    return false;
  }
  unsaved_ = false;
  failing_ = false;
  persistSavedFiles();
  if (afterSave_) afterSave_(file_);
  return true;
}

SettingsStore& SettingsStore::current() {
  static SettingsStore detached;
  return installed ? *installed : detached;
}

void SettingsStore::setCurrent(SettingsStore* store) { installed = store; }

}  // namespace ember
