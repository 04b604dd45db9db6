/*
 * Picks the folder for player data, either the requested one or SDL's per-user one, and reports
 * failure as an empty optional.
 */
#include "engine/store/data_dir.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace ember {

std::optional<std::filesystem::path> dataDirectory(std::string_view requested) {
  if (requested.empty()) {
    char* pref = SDL_GetPrefPath("Ember", "Ember");
    if (!pref) {
      Log::error(std::string("data directory: SDL found no per-user folder (") + SDL_GetError() +
                 "); pass --data-dir DIR");
      return std::nullopt;
    }
    std::filesystem::path dir(pref);
    // SDL allocated the string, so SDL must free it, once the path has its copy.
    SDL_free(pref);
    // "/home/Ember/" has an empty filename, so parent_path() gives "/home/Ember".
    return dir.has_filename() ? dir : dir.parent_path();  // SDL ends it with a separator
  }
  const std::filesystem::path dir(requested);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    Log::error("data directory: cannot create " + dir.string() + " (" +
               (ec ? ec.message() : std::string("a file of that name is in the way")) + ")");
    return std::nullopt;
  }
  return dir;
}

}  // namespace ember
