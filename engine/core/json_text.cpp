#include "engine/core/json_text.h"

#include "engine/core/file_bytes.h"

namespace ember {
namespace {

/// True when no array or object of `text` lies deeper than `limit`; strings are skipped.
bool withinDepth(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace

std::optional<nlohmann::ordered_json> parseJsonText(std::string_view text, std::string& error) {
  if (!withinDepth(text, kJsonDepthLimit)) {
    error = "not valid JSON: nested deeper than " + std::to_string(kJsonDepthLimit) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // what() opens with "[json.exception.parse_error.101] ", which tells a reader nothing.
    const std::string_view what = e.what();
    const size_t close = what.find("] ");
    error = "not valid JSON: " + std::string(close == std::string_view::npos ? what : what.substr(close + 2));
    return std::nullopt;
  }
}

std::optional<nlohmann::ordered_json> readJsonFile(const std::filesystem::path& file, std::string& error) {
  const std::optional<std::string> text = readFileBytes(file);
  if (!text) {
    error = "cannot be read";
    return std::nullopt;
  }
  return parseJsonText(*text, error);
}

std::string jsonQuoted(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace ember
