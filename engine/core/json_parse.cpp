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

/// Builds the value as the library's own parse does, and stops at the first array or object
/// deeper than `limit`: a count kept on the parser's events costs next to nothing, where a scan
/// ahead of the parse would read every byte twice.
template <class Json>
class BoundedBuilder {
 public:
  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  BoundedBuilder(Json& root, int limit) : dom_(root, true), limit_(limit) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(number_float_t value, const string_t& text) { return dom_.number_float(value, text); }
  bool string(string_t& value) { return dom_.string(value); }
  bool binary(binary_t& value) { return dom_.binary(value); }
  bool start_object(std::size_t size) { return deeper() && dom_.start_object(size); }
  bool key(string_t& name) { return dom_.key(name); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t size) { return deeper() && dom_.start_array(size); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
    return dom_.parse_error(position, token, error);  // throws, as the library's parse does
  }

  bool tooDeep() const { return depth_ > limit_; }

 private:
  bool deeper() { return ++depth_ <= limit_; }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  int depth_ = 0;
  int limit_;
};

}  // namespace

template <class Json>
std::optional<Json> parseJson(std::string_view text, int maxDepth, JsonFailure& failure) {
  using Kind = JsonFailure::Kind;
  try {
    Json value;
    BoundedBuilder<Json> builder(value, maxDepth);
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return value;
    if (builder.tooDeep()) failure = {Kind::TooDeep, {}};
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
