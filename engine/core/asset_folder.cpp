#include "engine/core/asset_folder.h"

namespace ember {

AssetFolder::AssetFolder(std::filesystem::path root) : root_(root.empty() ? defaultRoot() : std::move(root)) {}

std::filesystem::path AssetFolder::defaultRoot() {
  // This file lives at engine/core/ of the source tree; its assets folder is two levels up.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

std::optional<std::filesystem::path> AssetFolder::resolve(std::string_view assetPath, std::string& error) const {
  namespace fs = std::filesystem;
  const std::string quoted = "\"" + std::string(assetPath) + "\"";
  if (assetPath.empty()) {
    error = "an asset path may not be empty";
    return std::nullopt;
  }
  const fs::path relative(assetPath);
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
    error = quoted + " leaves the assets folder: asset paths are relative to it";
    return std::nullopt;
  }
  for (const fs::path& part : relative)
    if (part == "..") {
      error = quoted + " leaves the assets folder: \"..\" is not allowed";
      return std::nullopt;
    }
  std::error_code ec;
  const fs::path file = root_ / relative;
  if (!fs::is_regular_file(file, ec)) {
    error = quoted + ": no such file in the assets folder";
    return std::nullopt;
  }
  const fs::path real = fs::canonical(file, ec);
  const fs::path realRoot = fs::canonical(root_, ec);
  if (ec) {
    error = quoted + ": cannot be read";
    return std::nullopt;
  }
  auto r = realRoot.begin();
  auto p = real.begin();
  for (; r != realRoot.end(); ++r, ++p)
    if (p == real.end() || *p != *r) {
      error = quoted + " leaves the assets folder through a link";
      return std::nullopt;
    }
  return real;
}

}  // namespace ember
