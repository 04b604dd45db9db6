#pragma once
// Parsing JSON text that comes from a content file: the bounded parse of json_parse.h, at a
// shallower depth, with every failure (a number too large for a double included) phrased for
// the fault lines that name the file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ember {

/// Deeper than any authored file or record needs, shallow enough for every recursive walk.
inline constexpr int kJsonDepthLimit = 128;

/// The value of `text`, or nullopt with `error` saying why (without a file name). Readers that
/// work on nlohmann::json (keys sorted) ask for it here rather than copy an ordered value.
/// Defined for nlohmann::ordered_json and nlohmann::json.
template <class Json = nlohmann::ordered_json>
std::optional<Json> parseJsonText(std::string_view text, std::string& error);

/// The value of the file's text; nullopt with `error` ("cannot be read", or as above).
template <class Json = nlohmann::ordered_json>
std::optional<Json> readJsonFile(const std::filesystem::path& file, std::string& error);

/// Longest stretch of a key or value a log line quotes: a 16 MB key must not become a 16 MB line.
inline constexpr size_t kQuotedPrefixBytes = 60;

/// `text` as a JSON string literal, quotes included: escaped, so that it stays on one line; past
/// kQuotedPrefixBytes only a prefix is quoted, followed by "… (N bytes)".
std::string jsonQuoted(std::string_view text);

/// At most `most` bytes from the start of `text`, cut before a UTF-8 continuation byte.
std::string_view utf8Prefix(std::string_view text, size_t most);

}  // namespace ember
