#include "engine/data/checker.h"

#include "engine/scene/game_object.h"

namespace ember {

Checker::Checker(Faults& faults, std::string_view file, std::string_view objectPath, std::string_view typeName,
                 std::string_view prefix)
    : faults_(faults), file_(file), objectPath_(objectPath), typeName_(typeName), prefix_(prefix) {}

Checker::Checker(Faults& faults, std::string_view file, const GameObject* holder, std::string_view typeName,
                 std::string_view prefix)
    : faults_(faults), file_(file), holder_(holder), typeName_(typeName), prefix_(prefix) {}

void Checker::fail(std::string_view field, std::string_view what) {
  std::string where(typeName_);
  if (!prefix_.empty()) {
    where += ".";
    where += prefix_;
  }
  if (!field.empty()) {
    where += ".";
    where += field;
  }
  faults_.add(file_, holder_ ? holder_->path() : std::string(objectPath_), where, what);
}

}  // namespace ember
