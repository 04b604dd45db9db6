#pragma once
// Where the player's data lives: the folder the settings store and the SDK stand-ins write to.
#include <filesystem>
#include <optional>
#include <string_view>

namespace ember {

/// The data directory, created if it does not exist yet: `requested` (the app's --data-dir)
/// when not empty, else SDL's per-user pref path for "Ember" (SDL needs no init for it).
/// On failure logs one error line naming the folder and returns nullopt.
std::optional<std::filesystem::path> dataDirectory(std::string_view requested);

}  // namespace ember
