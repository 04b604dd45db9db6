#pragma once
// A whole file read into memory, for the readers that parse what it holds.
#include <filesystem>
#include <optional>
#include <string>

namespace ember {

/// The file's bytes; nullopt when it cannot be opened or read to its end.
std::optional<std::string> readFileBytes(const std::filesystem::path& file);

}  // namespace ember
