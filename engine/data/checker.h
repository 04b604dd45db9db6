#pragma once
// Handed to a type's authored-data rules (`.check(fn)` in the registry). The rules run after a
// file's objects are built and their references resolved, before any awake().
#include <string>
#include <string_view>

#include "engine/data/faults.h"

namespace ember {

class Checker {
 public:
  /// Faults go to `faults` as "file: objectPath: typeName.prefix.field: what".
  Checker(Faults& faults, std::string file, std::string objectPath, std::string typeName, std::string prefix);

  /// Records that `field` ("levels", or "levels[0]") breaks a rule; `what` says which.
  void fail(std::string_view field, std::string_view what);

 private:
  Faults& faults_;
  std::string file_;
  std::string objectPath_;
  std::string typeName_;
  std::string prefix_;
};

}  // namespace ember
