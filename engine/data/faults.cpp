#include "engine/data/faults.h"

#include <algorithm>

#include "engine/core/json_text.h"
#include "engine/data/json.h"

namespace ember {
namespace {

/// A fault line that quotes a huge name or value from a file keeps its start and says how long it was.
constexpr size_t kLongestLine = 400;

std::string oneLine(std::string_view text) {
  std::string out;
  for (const unsigned char c : text) {
    if (c >= 0x20) out += static_cast<char>(c);
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else {
      static const char digits[] = "0123456789abcdef";
      out += "\\x";
      out += digits[c >> 4];
      out += digits[c & 0xf];
    }
  }
  return out;
}

}  // namespace

void Faults::add(std::string_view file, std::string_view objectPath, std::string_view field, std::string_view what) {
  std::string line;
  for (std::string_view part : {file, objectPath, field, what}) {
    if (part.empty()) continue;
    if (!line.empty()) line += ": ";
    line += part;
  }
  addLine(std::move(line));
}

void Faults::addLine(std::string line) {
  if (line.size() > kLongestLine)
    line = std::string(utf8Prefix(line, kLongestLine)) + "\u2026 (" + std::to_string(line.size()) + " bytes in all)";
  // Names and values quoted from a file may hold line ends; a fault stays one line.
  if (std::any_of(line.begin(), line.end(), [](unsigned char c) { return c < 0x20; })) line = oneLine(line);
  if (seen_.insert(line).second) lines_.push_back(std::move(line));
}

void Faults::append(const Faults& other) {
  for (const std::string& line : other.lines_) addLine(line);
}

const char* jsonKind(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    default: return "an unusable value";
  }
}

}  // namespace ember
