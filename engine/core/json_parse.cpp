#include "engine/core/json_parse.h"

#include <exception>
#include <new>

namespace ember {
namespace {

/// The library's message without its "[json.exception.parse_error.101] " tag.
std::string withoutTag(const char* what) {
  std::string text(what);
  if (!text.empty() && text.front() == '[') {
    const size_t close = text.find("] ");
    if (close != std::string::npos) text.erase(0, close + 2);
  }
  return text;
}

/// True when no array or object of `text` lies deeper than `limit`; strings are skipped. A
/// scan ahead of the parse costs far less than a parser callback on every value.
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

template <class Json>
std::optional<Json> parseJson(std::string_view text, int maxDepth, JsonFailure& failure) {
  using Kind = JsonFailure::Kind;
  if (!withinDepth(text, maxDepth)) {
    failure = {Kind::TooDeep, {}};
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const typename Json::out_of_range& e) {
    failure = {Kind::NumberTooLarge, withoutTag(e.what())};
  } catch (const typename Json::exception& e) {
    failure = {Kind::NotJson, withoutTag(e.what())};
  } catch (const std::bad_alloc&) {
    failure = {Kind::TooLarge, {}};
  } catch (const std::exception& e) {
    failure = {Kind::Other, e.what()};
  }
  return std::nullopt;
}

template <class Json>
std::optional<Json> parseJsonBounded(std::string_view text, std::string& problem, int maxDepth) {
  JsonFailure failure;
  std::optional<Json> json = parseJson<Json>(text, maxDepth, failure);
  if (json) return json;
  switch (failure.kind) {
    case JsonFailure::Kind::TooDeep:
      problem = "is nested deeper than " + std::to_string(maxDepth) + " levels";
      break;
    case JsonFailure::Kind::NumberTooLarge:
      problem = "holds a number too large to read (" + failure.detail + ")";
      break;
    case JsonFailure::Kind::NotJson:
      problem = "is not JSON (" + failure.detail + ")";
      break;
    case JsonFailure::Kind::TooLarge:
      problem = "is too large to read into memory";
      break;
    case JsonFailure::Kind::Other:
      problem = "could not be read (" + failure.detail + ")";
      break;
  }
  return std::nullopt;
}

template std::optional<nlohmann::json> parseJson<nlohmann::json>(std::string_view, int, JsonFailure&);
template std::optional<nlohmann::ordered_json> parseJson<nlohmann::ordered_json>(std::string_view, int, JsonFailure&);
template std::optional<nlohmann::json> parseJsonBounded<nlohmann::json>(std::string_view, std::string&, int);
template std::optional<nlohmann::ordered_json> parseJsonBounded<nlohmann::ordered_json>(std::string_view,
                                                                                        std::string&, int);

}  // namespace ember
