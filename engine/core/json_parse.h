#pragma once
// Reading JSON text that may be damaged or hostile (files on disk, stored records) without a
// way to abort the program: the parse stops at the first array or object past a depth (deep
// nesting would exhaust the stack of a later walk or dump), and every
// exception of the parser is caught and turned into one short sentence. Nothing is logged
// here; the caller names the file and decides. Content files read through json_text.h, which
// phrases the same failures its own way.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ember {

/// Deep enough for any file Ember writes or authors, shallow enough for every recursive walk.
inline constexpr int kJsonMaxDepth = 256;

/// Why a text was not read.
struct JsonFailure {
  enum class Kind { TooDeep, NumberTooLarge, NotJson, TooLarge, Other };
  Kind kind = Kind::NotJson;
  /// The parser's own words without its "[json.exception...]" tag; empty for TooDeep and
  /// TooLarge.
  std::string detail;
};

/// The value of `text`, or nullopt with `failure` set. Arrays and objects count one level
/// each. Defined for nlohmann::json and nlohmann::ordered_json.
template <class Json>
std::optional<Json> parseJson(std::string_view text, int maxDepth, JsonFailure& failure);

/// The value of `text`, or nullopt with `problem` set to what is wrong, e.g.
/// "is not JSON (syntax error while parsing value - unexpected end of input ...)",
/// "holds a number too large to read (number overflow parsing '1e999')" or
/// "is nested deeper than 256 levels".
template <class Json>
std::optional<Json> parseJsonBounded(std::string_view text, std::string& problem, int maxDepth = kJsonMaxDepth);

}  // namespace ember
