/*
 * Walks forward through the text, cutting out one key and value at a time and handing each piece
 * to the JSON parser separately. The helpers that look for an end return the index just past what
 * they matched, or npos when the text runs out first, and npos stops the walk with the entries
 * found so far. SettingsStore::parse() sorts the result into kept values and dropped names.
 */
#include "engine/store/top_level_entries.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"

namespace ember {
namespace {

size_t skipSpace(std::string_view text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
  return at;
}

/// The end (one past the closing quote) of the string opening at `at`, or npos.
size_t stringEnd(std::string_view text, size_t at) {
  for (size_t i = at + 1; i < text.size(); ++i) {
    // The character after a backslash is passed over, so the middle quote of "a\"b" does not close
    // the string.
    if (text[i] == '\\') ++i;
    else if (text[i] == '"') return i + 1;
  }
  return std::string_view::npos;
}

/// The end of the value starting at `at`: a string, a bracketed value (brackets counted,
/// strings skipped) or a bare word up to the next ',' or '}'; npos when it does not end.
size_t valueEnd(std::string_view text, size_t at) {
  if (at >= text.size()) return std::string_view::npos;
  if (text[at] == '"') return stringEnd(text, at);
  if (text[at] == '{' || text[at] == '[') {
    // The loop starts on an opening bracket, so depth is at least 1 before any closing one lowers
    // it. The two kinds are not matched up: [1} ends here and then fails to parse.
    size_t depth = 0;
    for (size_t i = at; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"') {
        i = stringEnd(text, i);
        if (i == std::string_view::npos) return i;
        // Steps back onto the closing quote; the loop's ++i would otherwise skip the character
        // after it, such as the } in {"a":"b"}.
        --i;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if ((c == '}' || c == ']') && --depth == 0) {
        return i + 1;
      }
    }
    return std::string_view::npos;
  }
  size_t i = at;
  while (i < text.size() && text[i] != ',' && text[i] != '}') ++i;
  return i < text.size() ? i : std::string_view::npos;
}

std::optional<nlohmann::json> parsed(std::string_view token) {
  std::string problem;
  return parseJsonBounded<nlohmann::json>(token, problem);
}

}  // namespace

std::vector<TopLevelEntry> scanTopLevelEntries(std::string_view text) {
  std::vector<TopLevelEntry> entries;
  size_t at = skipSpace(text, 0);
  if (text.substr(at, 3) == "\xEF\xBB\xBF") at = skipSpace(text, at + 3);
  if (at >= text.size() || text[at] != '{') return entries;
  at = skipSpace(text, at + 1);
  while (at < text.size() && text[at] == '"') {
    const size_t keyEnd = stringEnd(text, at);
    if (keyEnd == std::string_view::npos) break;
    const size_t colon = skipSpace(text, keyEnd);
    if (colon >= text.size() || text[colon] != ':') break;
    const size_t valueAt = skipSpace(text, colon + 1);
    const size_t end = valueEnd(text, valueAt);
    // A value cut off by the end of the text is left out: {"a":"1","b":"2 gives only a.
    if (end == std::string_view::npos) break;
    TopLevelEntry entry;
    const std::optional<nlohmann::json> key = parsed(text.substr(at, keyEnd - at));
    const std::optional<nlohmann::json> value = parsed(text.substr(valueAt, end - valueAt));
    entry.keyReadable = key && key->is_string();
    if (entry.keyReadable) entry.key = key->get<std::string>();
    if (value) entry.type = value->type_name();
    if (value && value->is_string()) entry.value = value->get<std::string>();
    entries.push_back(std::move(entry));
    at = skipSpace(text, end);
    if (at >= text.size() || text[at] != ',') break;
    at = skipSpace(text, at + 1);
  }
  return entries;
}

}  // namespace ember
