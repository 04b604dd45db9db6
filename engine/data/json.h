#pragma once
// Authored data is read as ordered JSON so that faults come out in the order of the file.
#include <nlohmann/json.hpp>

namespace ember {

using Json = nlohmann::ordered_json;

/// "an object", "a string", ... for fault messages.
const char* jsonKind(const Json& value);

}  // namespace ember
