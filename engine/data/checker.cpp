#include "engine/data/checker.h"

namespace ember {

Checker::Checker(Faults& faults, std::string file, std::string objectPath, std::string typeName, std::string prefix)
    : faults_(faults),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      typeName_(std::move(typeName)),
      prefix_(std::move(prefix)) {}

void Checker::fail(std::string_view field, std::string_view what) {
  std::string where = typeName_;
  if (!prefix_.empty()) where += "." + prefix_;
  if (!field.empty()) {
    where += ".";
    where += field;
  }
  faults_.add(file_, objectPath_, where, what);
}

}  // namespace ember
