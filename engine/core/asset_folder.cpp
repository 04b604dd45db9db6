#include "engine/core/asset_folder.h"

#include <algorithm>

namespace ember {

AssetFolder::AssetFolder(std::filesystem::path root) : root_(root.empty() ? defaultRoot() : std::move(root)) {}

std::filesystem::path AssetFolder::defaultRoot() { return EMBER_SOURCE_ASSETS; }

const std::filesystem::path* AssetFolder::resolve(std::string_view assetPath, std::string& error) const {
  namespace fs = std::filesystem;
  if (auto it = resolved_.find(assetPath); it != resolved_.end()) return &it->second;
  if (auto it = refused_.find(assetPath); it != refused_.end()) {
    error = it->second;
    return nullptr;
  }
  const auto refuse = [&](std::string_view why) -> const fs::path* {
    error = "\"" + std::string(assetPath) + "\"" + std::string(why);
    return nullptr;
  };
  // What the disk said is remembered like a found file: asking again would only repeat it.
  const auto refuseFromDisk = [&](std::string_view why) -> const fs::path* {
    refuse(why);
    refused_.emplace(std::string(assetPath), error);
    return nullptr;
  };
  if (assetPath.empty()) {
    error = "an asset path may not be empty";
    return nullptr;
  }
  const fs::path relative(assetPath);
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
    return refuse(" leaves the assets folder: asset paths are relative to it");
  for (const fs::path& part : relative)
    if (part == "..") return refuse(" leaves the assets folder: \"..\" is not allowed");
  // Each step below the root is looked at without following links: with no link on the way,
  // the file is inside the folder and its real path is the root's joined with the asset path.
  // A folder met before on the way to another file is not looked at again.
  std::error_code ec;
  fs::path file = root_;
  fs::file_status status;
  bool linked = false;
  const bool normal = isLexicallyNormal(assetPath);
  size_t stepEnd = 0;
  for (const fs::path& part : relative) {
    file /= part;
    if (normal) {
      stepEnd = assetPath.find('/', stepEnd + (stepEnd != 0));
      if (stepEnd != std::string_view::npos && plainFolders_.contains(assetPath.substr(0, stepEnd))) continue;
    }
    status = fs::symlink_status(file, ec);
    if (ec || !fs::exists(status)) return refuseFromDisk(": no such file in the assets folder");
    if (fs::is_symlink(status)) {
      linked = true;
      break;
    }
    if (normal && stepEnd != std::string_view::npos && fs::is_directory(status))
      plainFolders_.emplace(assetPath.substr(0, stepEnd));
  }
  if (linked) {
    file = root_ / relative;
    status = fs::status(file, ec);
    if (!fs::exists(status)) return refuseFromDisk(": no such file in the assets folder");
  }
  // Devices and pipes would block or never end a read.
  if (!fs::is_regular_file(status)) return refuseFromDisk(": not a regular file");
  if (realRoot_.empty()) realRoot_ = fs::canonical(root_, ec);
  if (ec) {
    realRoot_.clear();
    return refuse(": cannot be read");
  }
  fs::path real = normal ? realRoot_ / relative : (realRoot_ / relative).lexically_normal();
  if (linked) {
    real = fs::canonical(file, ec);
    if (ec) return refuse(": cannot be read");
    auto r = realRoot_.begin();
    auto p = real.begin();
    for (; r != realRoot_.end(); ++r, ++p)
      if (p == real.end() || *p != *r) return refuseFromDisk(" leaves the assets folder through a link");
  }
  return &resolved_.emplace(std::string(assetPath), std::move(real)).first->second;
}

bool AssetFolder::isLexicallyNormal(std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view step = path.substr(start, end - start);
    if (step.empty() || step == "." || step == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace ember
