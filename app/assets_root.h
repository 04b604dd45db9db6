#pragma once
#include <string>

namespace ember::app {

/// The assets folder to use: `requested` when given, else an `assets/` folder found beside
/// or above the executable, else the source tree's. Empty when none exists.
std::string findAssetsRoot(const std::string& requested);

}  // namespace ember::app
