/*
 * Keeps program binaries in memory by source text and moves them to and from one checksummed file.
 * The constructor calls read(), which checks size, magic, checksum and driver in that order before
 * it takes in entries. During the run find() and put() mark entries as used, while put() and
 * forget() set the dirty flag without which save() writes nothing. encode() and read() must agree
 * on the order and width of the fields, so a change to one needs the same change in the other.
 */
#include "engine/render/gl/detail/program_cache.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/file_bytes.h"
#include "engine/store/durable_file.h"

namespace ember {
namespace {

constexpr std::string_view kMagic = "EMBERGL1";
/// Past this the file is not ours: the game has a dozen programs of a few hundred KB each.
constexpr size_t kLargestFile = 256u << 20;
/// Binaries of sources no longer built are dropped once there are more than this.
constexpr size_t kMostPrograms = 64;

uint64_t checksum(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const char c : bytes) {
    // Without the cast, a signed char of 0x80 or more would be sign-extended and flip the upper
    // bits too, so the sum would depend on the platform's char.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

template <class T>
void append(std::string& out, T value) {
  char raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  out.append(raw, sizeof(T));
}

// The length goes first, so the text may hold any byte, NUL included: "abc" takes 4 + 3 = 7 bytes.
void appendText(std::string& out, std::string_view text) {
  append(out, static_cast<uint32_t>(text.size()));
  out += text;
}

/// Reads fields front to back; any read past the end makes every later read fail.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}
  template <class T>
  std::optional<T> number() {
    if (rest_.size() < sizeof(T)) return std::nullopt;
    T value;
    std::memcpy(&value, rest_.data(), sizeof(T));
    rest_.remove_prefix(sizeof(T));
    return value;
  }
  std::optional<std::string_view> text() {
    const auto size = number<uint32_t>();
    if (!size || rest_.size() < *size) return std::nullopt;
    // A view into the file's bytes, not a copy, so read() copies what it keeps into strings before
    // those bytes go away.
    const std::string_view t = rest_.substr(0, *size);
    rest_.remove_prefix(*size);
    return t;
  }
  bool done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace

ProgramCache::ProgramCache(std::filesystem::path file, std::string driver)
    : file_(std::move(file)), driver_(std::move(driver)) {
  read();
}

std::string ProgramCache::encode(const std::string& driver, const std::map<std::string, Binary>& entries) {
  std::string out(kMagic);
  appendText(out, driver);
  append(out, static_cast<uint32_t>(entries.size()));
  for (const auto& [sources, binary] : entries) {
    appendText(out, sources);
    append(out, binary.format);
    appendText(out, binary.bytes);
  }
  // The sum covers everything before it, magic included, because it is computed before append()
  // adds its 8 bytes.
  append(out, checksum(out));
  return out;
}

void ProgramCache::read() {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  const auto damaged = [this](const std::string& why) {
    entries_.clear();
    found_ = Found::damaged;
    problem_ = why;
  };
  const auto size = std::filesystem::file_size(file_, error);
  if (error || size > kLargestFile) return damaged(error ? "cannot be sized" : "is larger than any cache we write");
  const std::optional<std::string> bytes = readFileBytes(file_);
  if (!bytes) return damaged("cannot be read");
  const std::string_view all(*bytes);
  // At least 8 + 8 = 16 bytes are needed, which also keeps the subtraction below from wrapping and
  // leaves a body no shorter than the magic.
  if (all.size() < kMagic.size() + sizeof(uint64_t) || all.substr(0, kMagic.size()) != kMagic)
    return damaged("is not a program cache of this game");
  const std::string_view body = all.substr(0, all.size() - sizeof(uint64_t));
  uint64_t stored = 0;
  std::memcpy(&stored, all.data() + body.size(), sizeof stored);
  if (stored != checksum(body)) return damaged("is damaged (its checksum does not match)");
  Reader in(body.substr(kMagic.size()));
  const auto driver = in.text();
  const auto count = in.number<uint32_t>();
  if (!driver || !count) return damaged("is cut short");
  // Not counted as damage: entries_ and problem_ stay empty, and the old file stays on disk until
  // a put() lets save() replace it.
  if (*driver != driver_) {
    found_ = Found::otherDriver;
    return;
  }
  for (uint32_t i = 0; i < *count; ++i) {
    const auto sources = in.text();
    const auto format = in.number<uint32_t>();
    const auto binary = sources && format ? in.text() : std::nullopt;
    if (!binary) return damaged("is cut short");
    entries_[std::string(*sources)] = {{*format, std::string(*binary)}, false};
  }
  if (!in.done()) return damaged("has bytes after its last program");
  found_ = Found::binaries;
}

const ProgramCache::Binary* ProgramCache::find(const std::string& sources) {
  const auto it = entries_.find(sources);
  if (it == entries_.end()) return nullptr;
  it->second.used = true;
  return &it->second.binary;
}

void ProgramCache::put(const std::string& sources, Binary binary) {
  // Only a new key at 64 or more entries evicts, and then just one entry, the first unused in key
  // order. If all 64 were used in this run, nothing is erased and the map grows to 65.
  if (entries_.size() >= kMostPrograms && !entries_.count(sources)) {
    const auto unused = std::find_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e.second.used; });
    if (unused != entries_.end()) entries_.erase(unused);
  }
  entries_[sources] = {std::move(binary), true};
  dirty_ = true;
}

// erase() stands first so that it runs even when the cache is already dirty.
void ProgramCache::forget(const std::string& sources) { dirty_ = entries_.erase(sources) > 0 || dirty_; }

std::map<std::string, ProgramCache::Binary> ProgramCache::binaries() const {
  std::map<std::string, Binary> all;
  for (const auto& [sources, entry] : entries_) all.emplace(sources, entry.binary);
  return all;
}

std::string ProgramCache::save() {
  if (!dirty_) return {};
  dirty_ = false;
  // Written as the store writes a record: never through a link planted under the file's name
  // or its temp file's, and a crash leaves the old file or the new one.
  return writeFileDurably(file_, encode(driver_, binaries()));
}

}  // namespace ember
