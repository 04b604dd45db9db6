#include "engine/core/json_parse.h"

#include <exception>
#include <new>

namespace ember {
namespace {

struct TooDeep {};

/// The library's message without its "[json.exception.parse_error.101] " tag.
std::string withoutTag(const char* what) {
  std::string text(what);
  if (!text.empty() && text.front() == '[') {
    const size_t close = text.find("] ");
    if (close != std::string::npos) text.erase(0, close + 2);
  }
  return text;
}

}  // namespace

template <class Json>
std::optional<Json> parseJsonBounded(std::string_view text, std::string& problem, int maxDepth) {
  // `depth` is the number of containers already open around the one that starts.
  const typename Json::parser_callback_t limit = [maxDepth](int depth, typename Json::parse_event_t event, Json&) {
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= maxDepth) throw TooDeep{};
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), limit);
  } catch (const TooDeep&) {
    problem = "is nested deeper than " + std::to_string(maxDepth) + " levels";
  } catch (const typename Json::out_of_range& e) {
    problem = "holds a number too large to read (" + withoutTag(e.what()) + ")";
  } catch (const typename Json::exception& e) {
    problem = "is not JSON (" + withoutTag(e.what()) + ")";
  } catch (const std::bad_alloc&) {
    problem = "is too large to read into memory";
  } catch (const std::exception& e) {
    problem = std::string("could not be read (") + e.what() + ")";
  }
  return std::nullopt;
}

template std::optional<nlohmann::json> parseJsonBounded<nlohmann::json>(std::string_view, std::string&, int);
template std::optional<nlohmann::ordered_json> parseJsonBounded<nlohmann::ordered_json>(std::string_view,
                                                                                        std::string&, int);

}  // namespace ember
