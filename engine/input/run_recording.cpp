#include "engine/input/run_recording.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/file_bytes.h"
#include "engine/core/json_text.h"
#include "engine/input/input_json.h"

namespace ember {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFormatKey = "ember-record";

bool isCount(const Json& v) { return v.is_number_unsigned(); }
// The upper bound keeps the later conversion to int in parseHeader() from overflowing. A negative
// or fractional number is not stored as unsigned, so -1 and 1.5 fail too.
bool isBuildIndex(const Json& v) { return v.is_number_unsigned() && v.get<uint64_t>() <= 1000000; }
bool isBool(const Json& v) { return v.is_boolean(); }
bool isString(const Json& v) { return v.is_string(); }
bool isStringMap(const Json& v) {
  return v.is_object() && std::all_of(v.begin(), v.end(), [](const Json& value) { return value.is_string(); });
}

/// The header's value of `key` when it is there and `valid`; else null, with `error` set.
const Json* field(const Json& header, const char* key, bool (*valid)(const Json&), const char* expected,
                  std::string& error) {
  const auto it = header.find(key);
  if (it == header.end()) {
    error = std::string("header: key \"") + key + "\": missing";
    return nullptr;
  }
  if (!valid(*it)) {
    error = std::string("header: key \"") + key + "\": expected " + expected;
    return nullptr;
  }
  // This points into `header`, so it is valid only as long as that object lives.
  return &*it;
}

/// The header of the first line; `error` says what is wrong without the line prefix.
std::optional<RecordingHeader> parseHeader(std::string_view line, std::string& error) {
  std::string unreadable;
  // Unparsable text becomes a null value, which fails the object test below and gets the same
  // message as a file of another kind.
  const Json json = parseJsonText(line, unreadable).value_or(Json());
  if (!json.is_object() || !json.contains(kFormatKey)) {
    error = "not an Ember recording: the first line must be the header {\"ember-record\": " +
            std::to_string(RunRecording::kFormatVersion) + ", \"seed\": ..., \"scene\": ..., ...}";
    return std::nullopt;
  }
  // The format is checked before the other keys, so a file of another format is reported as such
  // and not as having an unknown key.
  const Json& format = json[kFormatKey];
  if (!format.is_number_integer() || format.get<int64_t>() != RunRecording::kFormatVersion) {
    error = "recording format " + format.dump() + ", this ember reads format " +
            std::to_string(RunRecording::kFormatVersion) + " only";
    return std::nullopt;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    if (key != kFormatKey && key != "seed" && key != "scene" && key != "fixedDt" && key != "version" &&
        key != "settings") {
      error = "header: unknown key " + jsonQuoted(key);
      return std::nullopt;
    }
  }
  const Json* seed = field(json, "seed", isCount, "a non-negative integer", error);
  if (!seed) return std::nullopt;
  const Json* scene = field(json, "scene", isBuildIndex, "a build index (a non-negative integer)", error);
  if (!scene) return std::nullopt;
  const Json* fixedDt = field(json, "fixedDt", isBool, "true or false", error);
  if (!fixedDt) return std::nullopt;
  const Json* version = field(json, "version", isString, "a string", error);
  if (!version) return std::nullopt;
  const Json* settings = field(json, "settings", isStringMap, "an object of string values", error);
  if (!settings) return std::nullopt;
  RecordingHeader header;
  header.seed = seed->get<uint64_t>();
  header.scene = scene->get<int>();
  header.fixedDt = fixedDt->get<bool>();
  header.version = version->get<std::string>();
  for (auto it = settings->begin(); it != settings->end(); ++it) header.settings[it.key()] = it->get<std::string>();
  return header;
}

}  // namespace

std::string RunRecording::headerJson(const RecordingHeader& header) {
  // The ordered JSON type keeps the keys as listed here, and dump() without an indent escapes line
  // breaks inside strings, so the result is one line. It throws if a string is not valid UTF-8.
  const Json line = {{kFormatKey, kFormatVersion},
                     {"seed", header.seed},
                     {"scene", header.scene},
                     {"fixedDt", header.fixedDt},
                     {"version", header.version},
                     {"settings", header.settings}};
  return line.dump();
}

std::optional<RunRecording> RunRecording::parse(std::string_view text, const std::string& name, std::string& error) {
  const auto fault = [&](size_t line, const std::string& what) {
    error = name + ":" + std::to_string(line) + ": " + what;
    return std::nullopt;
  };
  if (text.empty()) return fault(1, "empty file; a recording starts with its header line");
  RunRecording recording;
  size_t number = 0;
  // `begin` moves past each line end, so a final '\n' adds no empty line: for "H\nF\n" it goes 0,
  // 2, 4 and the loop stops at the size, 4.
  for (size_t begin = 0; begin < text.size();) {
    ++number;
    const size_t end = text.find('\n', begin);
    if (end == std::string_view::npos)
      return fault(number, "cut off: the last line has no line end (was the recording stopped while writing?)");
    const std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    std::string why;
    if (number == 1) {
      auto header = parseHeader(line, why);
      if (!header) return fault(number, why);
      recording.header = std::move(*header);
      continue;
    }
    auto frame = InputJson::fromJson(line, why);
    if (!frame) return fault(number, why);
    recording.frames.push_back(std::move(*frame));
  }
  if (recording.frames.empty()) return fault(2, "no frames after the header");
  return recording;
}

std::optional<RunRecording> RunRecording::read(const std::string& path, std::string& error, uint64_t maxFrames) {
  // A device or a pipe may never end (/dev/zero) or never begin (a FIFO nobody writes to).
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = path + ": cannot read";
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = path + ": not a regular file; a recording is a file of JSON lines";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read";
    return std::nullopt;
  }
  // Read as a stream, only as far as the frames that will be played: the header and
  // `maxFrames` lines, each line bounded.
  std::string text;
  // Counting from 0 up to and including maxFrames makes room for the header: with maxFrames 2 the
  // passes are 0, 1 and 2, a header and two frames.
  for (uint64_t lines = 0; lines <= maxFrames && in.peek() != std::ifstream::traits_type::eof(); ++lines) {
    const size_t start = text.size();
    for (char c; in.get(c);) {
      text += c;
      if (c == '\n') break;
      // A line end has already left the loop above, so a line of exactly kMaxLineBytes before its
      // '\n' still passes.
      if (text.size() - start > kMaxLineBytes) {
        error = path + ":" + std::to_string(lines + 1) + ": a line longer than " + std::to_string(kMaxLineBytes) +
                " bytes; a recording's lines are short";
        return std::nullopt;
      }
    }
  }
  // Reaching the end of the file sets other flags; bad() tells of a real read error.
  if (in.bad()) {
    error = path + ": cannot read";
    return std::nullopt;
  }
  return parse(text, path, error);
}

}  // namespace ember
