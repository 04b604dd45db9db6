#include "app/assets_root.h"

#include <filesystem>
#include <system_error>

namespace ember::app {

namespace fs = std::filesystem;

std::string findAssetsRoot(const std::string& requested) {
  std::error_code ec;
  if (!requested.empty()) return fs::is_directory(requested, ec) ? fs::canonical(requested, ec).string() : "";
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (fs::is_directory(dir / "assets" / "scenes", ec)) return (dir / "assets").string();
      if (dir == dir.root_path()) break;
    }
  }
  const fs::path source = EMBER_SOURCE_ASSETS;
  return fs::is_directory(source, ec) ? source.string() : "";
}

}  // namespace ember::app
