#pragma once
// The faults found in authored data. Each is one line, "FILE: /Object/Path: Type.field: what",
// with the parts that do not apply left out. Loaders collect every fault of a file and
// refuse the file once at the end.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ember {

class Faults {
 public:
  /// Adds "file: objectPath: field: what", skipping empty parts.
  void add(std::string_view file, std::string_view objectPath, std::string_view field, std::string_view what);
  /// A line past a few hundred bytes (a huge name quoted from a file) keeps its start and its length.
  /// Control characters (line ends from a quoted name) are written as escapes, so that each
  /// fault stays one line. A line already present is not added again: a fault shared by several users (a broken
  /// prefab placed twice) is reported once.
  void addLine(std::string line);
  void append(const Faults& other);

  bool empty() const { return lines_.empty(); }
  size_t size() const { return lines_.size(); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  std::unordered_set<std::string> seen_;  ///< the lines, for the duplicate test in constant time
};

}  // namespace ember
