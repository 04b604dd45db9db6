#include "engine/core/json_text.h"

#include "engine/core/file_bytes.h"
#include "engine/core/json_parse.h"

namespace ember {

template <class Json>
std::optional<Json> parseJsonText(std::string_view text, std::string& error) {
  JsonFailure failure;
  auto json = parseJson<Json>(text, kJsonDepthLimit, failure);
  if (!json) {
    error = failure.kind == JsonFailure::Kind::TooDeep
                ? "not valid JSON: nested deeper than " + std::to_string(kJsonDepthLimit) + " levels"
            : failure.kind == JsonFailure::Kind::TooLarge ? std::string("too large to read into memory")
                                                          : "not valid JSON: " + failure.detail;
  }
  return json;
}

template <class Json>
std::optional<Json> readJsonFile(const std::filesystem::path& file, std::string& error) {
  const std::optional<std::string> text = readFileBytes(file);
  if (!text) {
    error = "cannot be read";
    return std::nullopt;
  }
  return parseJsonText<Json>(*text, error);
}

template std::optional<nlohmann::ordered_json> parseJsonText(std::string_view, std::string&);
template std::optional<nlohmann::json> parseJsonText(std::string_view, std::string&);
template std::optional<nlohmann::ordered_json> readJsonFile(const std::filesystem::path&, std::string&);
template std::optional<nlohmann::json> readJsonFile(const std::filesystem::path&, std::string&);

std::string jsonQuoted(std::string_view text) {
  const auto quote = [](std::string_view part) {
    return nlohmann::json(std::string(part)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  if (text.size() <= kQuotedPrefixBytes) return quote(text);
  return quote(utf8Prefix(text, kQuotedPrefixBytes)) + "\u2026 (" + std::to_string(text.size()) + " bytes)";
}

std::string_view utf8Prefix(std::string_view text, size_t most) {
  if (text.size() <= most) return text;
  size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

}  // namespace ember
