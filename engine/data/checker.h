#pragma once
// Handed to a type's authored-data rules (`.check(fn)` in the registry). The rules run after a
// file's objects are built and their references resolved, before any awake().
#include <string>
#include <string_view>

#include "engine/data/faults.h"

namespace ember {

class GameObject;

class Checker {
 public:
  /// Faults go to `faults` as "file: objectPath: typeName.prefix.field: what". The texts are
  /// not copied: they must outlive the checker (a file's checks run by the thousand).
  Checker(Faults& faults, std::string_view file, std::string_view objectPath, std::string_view typeName,
          std::string_view prefix);
  /// The same, naming `holder`'s path (none when null), made only when a rule fails.
  Checker(Faults& faults, std::string_view file, const GameObject* holder, std::string_view typeName,
          std::string_view prefix);

  /// Records that `field` ("levels", or "levels[0]") breaks a rule; `what` says which.
  void fail(std::string_view field, std::string_view what);

 private:
  Faults& faults_;
  std::string_view file_;
  std::string_view objectPath_;
  const GameObject* holder_ = nullptr;
  std::string_view typeName_;
  std::string_view prefix_;
};

}  // namespace ember
