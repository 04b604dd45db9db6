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
  if (auto it = resolved_.find(assetPath); it != resolved_.end()) return it->second;
  std::error_code ec;
  const fs::path file = root_ / relative;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) {
    error = quoted + ": no such file in the assets folder";
    return std::nullopt;
  }
  // Devices and pipes would block or never end a read.
  if (!fs::is_regular_file(status)) {
    error = quoted + ": not a regular file";
    return std::nullopt;
  }
  if (realRoot_.empty()) realRoot_ = fs::canonical(root_, ec);
  const fs::path real = ec ? fs::path() : fs::canonical(file, ec);
  if (ec) {
    error = quoted + ": cannot be read";
    return std::nullopt;
  }
  auto r = realRoot_.begin();
  auto p = real.begin();
  for (; r != realRoot_.end(); ++r, ++p)
    if (p == real.end() || *p != *r) {
      error = quoted + " leaves the assets folder through a link";
      return std::nullopt;
    }
  resolved_.emplace(std::string(assetPath), real);
  return real;
}

}  // namespace ember
