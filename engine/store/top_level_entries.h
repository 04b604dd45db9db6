#pragma once
// A tolerant look at the top level of a JSON object whose text does not parse as a whole: a
// number out of range, nesting past the limit, bytes that are not UTF-8 or text after the
// object spoil one entry, not its neighbours. The entries are found by their punctuation alone
// (strings skipped, brackets counted, no recursion), and each key and value is then parsed on
// its own by the bounded parse. The scan stops where the punctuation itself is broken.
#include <string>
#include <string_view>
#include <vector>

namespace ember {

struct TopLevelEntry {
  std::string key;        ///< as parsed; empty when it does not parse
  bool keyReadable = false;
  std::string value;      ///< the value, when it is a string that parses
  std::string type;       ///< the value's JSON type ("string", "number", ...); empty when it does not parse
  bool readable() const { return keyReadable && type == "string"; }
};

/// The entries of the object that `text` opens, in text order; duplicates included.
std::vector<TopLevelEntry> scanTopLevelEntries(std::string_view text);

}  // namespace ember
