#include "engine/store/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/store/persist.h"

namespace ember {
namespace fs = std::filesystem;

namespace {

SettingsStore* installed = nullptr;

/// A key or value as it appears in a log line: JSON-quoted, bad bytes shown as U+FFFD.
std::string forLog(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// The JSON writer refuses text that is not UTF-8, so asking it is the check.
bool isUtf8(std::string_view text) {
  try {
    (void)nlohmann::json(std::string(text)).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

std::string errnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

/// Reads the whole file; returns 0 or the errno of the failure (ENOENT: no file).
int readWhole(const fs::path& path, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      return err;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return 0;
}

/// Fills `values` from the file's text; returns what is wrong with it, empty when nothing.
std::string parseInto(const std::string& bytes, std::map<std::string, std::string, std::less<>>& values) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(bytes);
  } catch (const nlohmann::json::parse_error& e) {
    return std::string("is not JSON (") + e.what() + ")";
  }
  if (!doc.is_object()) return std::string("holds a JSON ") + doc.type_name() + " instead of an object";
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string())
      return "holds a " + std::string(value.type_name()) + " instead of a string under key " + forLog(key);
    values.emplace(key, value.get<std::string>());
  }
  return {};
}

bool fsyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

/// Replaces `path` by `bytes` so that a crash at any point leaves the old or the new file:
/// temp file beside it, fsync, rename over, fsync of the directory. Returns the failure.
std::string writeDurably(const fs::path& path, const std::string& bytes) {
  fs::path temp = path;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errnoText("cannot create " + temp.string());
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::string failure = errnoText("cannot write " + temp.string());
      ::close(fd);
      ::unlink(temp.c_str());
      return failure;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    std::string failure = errnoText("cannot fsync " + temp.string());
    ::close(fd);
    ::unlink(temp.c_str());
    return failure;
  }
  if (::close(fd) != 0) {
    std::string failure = errnoText("cannot close " + temp.string());
    ::unlink(temp.c_str());
    return failure;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    std::string failure = errnoText("cannot rename " + temp.string() + " over it");
    ::unlink(temp.c_str());
    return failure;
  }
  if (!fsyncDirectory(path.parent_path())) return errnoText("cannot fsync " + path.parent_path().string());
  return {};
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

/// Moves a bad settings file out of the way under a name no other file has, and reports it.
void setAside(const fs::path& file, const std::string& problem) {
  fs::path base = file;
  base += ".corrupt-" + utcStamp();
  fs::path aside = base;
  std::error_code ec;
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
    aside = base;
    aside += "-" + std::to_string(n);
  }
  fs::rename(file, aside, ec);
  if (ec) {
    Log::error("SettingsStore: " + file.string() + " " + problem + "; could not move it aside to " +
               aside.string() + " (" + ec.message() + "); starting empty");
    return;
  }
  fsyncDirectory(file.parent_path());
  Log::error("SettingsStore: " + file.string() + " " + problem + "; moved it aside to " +
             aside.filename().string() + " and started empty");
}

}  // namespace

SettingsStore SettingsStore::open(const fs::path& dir) {
  SettingsStore store;
  store.file_ = dir / fileName;
  std::string bytes;
  const int err = readWhole(store.file_, bytes);
  if (err == ENOENT) return store;
  const std::string problem =
      err != 0 ? std::string("cannot be read (") + std::strerror(err) + ")" : parseInto(bytes, store.values_);
  if (!problem.empty()) {
    store.values_.clear();
    setAside(store.file_, problem);
  }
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
  if (it == values_.end())
    values_.emplace(std::string(key), std::string(value));
  else
    it->second = value;
  return save();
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

bool SettingsStore::save() {
  if (file_.empty()) {
    Log::error(
        "SettingsStore: no settings file is open, the change is kept in memory only; open one with "
        "SettingsStore::open(dir) and install it with SettingsStore::setCurrent()");
    return false;
  }
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  const std::string failure = writeDurably(file_, doc.dump(2) + "\n");
  if (failure.empty()) {
    persistSavedFiles();
    return true;
  }
  Log::error("SettingsStore: could not save " + file_.string() + ": " + failure + "; the change is kept in memory only");
  return false;
}

SettingsStore& SettingsStore::current() {
  static SettingsStore detached;
  return installed ? *installed : detached;
}

void SettingsStore::setCurrent(SettingsStore* store) { installed = store; }

}  // namespace ember
