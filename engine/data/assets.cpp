#include "engine/data/assets.h"

#include <fstream>
#include <sstream>

#include "engine/data/layer_table.h"

namespace ember {

std::optional<Json> AssetSource::readJson(Faults& faults) const {
  std::ifstream in(file_);
  if (!in) {
    faults.add(path_, "", "", "cannot be read");
    return std::nullopt;
  }
  try {
    return Json::parse(in);
  } catch (const Json::exception& e) {
    faults.add(path_, "", "", std::string("not valid JSON: ") + e.what());
    return std::nullopt;
  }
}

Assets::Assets(std::filesystem::path root) : self_(std::make_shared<Assets*>(this)) {
  setRoot(std::move(root));
}

Assets::~Assets() = default;

std::filesystem::path Assets::defaultRoot() {
  // This file lives at engine/data/ of the source tree; its assets folder is two levels up.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

void Assets::setRoot(std::filesystem::path root) {
  root_ = root.empty() ? defaultRoot() : std::move(root);
  cache_.clear();
}

std::optional<std::filesystem::path> Assets::resolve(std::string_view assetPath, std::string& error) const {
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

std::shared_ptr<const void> Assets::loadErased(std::type_index type, std::string_view assetPath, Faults& faults,
                                               Loader loader) {
  std::string error;
  const auto file = resolve(assetPath, error);
  if (!file) {
    faults.add(assetPath, "", "", error);
    return nullptr;
  }
  const auto key = std::make_pair(type, std::filesystem::path(assetPath).lexically_normal().generic_string());
  if (auto it = cache_.find(key); it != cache_.end()) {
    if (it->second.loading) {
      faults.add(assetPath, "", "", "refers back to itself while it is being loaded");
      return nullptr;
    }
    faults.append(it->second.faults);
    return it->second.asset;
  }
  cache_[key].loading = true;
  AssetSource source(*this, std::string(assetPath), *file);
  Faults own;
  std::shared_ptr<const void> asset = loader(source, own);
  if (!own.empty()) asset.reset();
  Entry& entry = cache_[key];
  entry.loading = false;
  entry.asset = asset;
  entry.faults = own;
  faults.append(own);
  return asset;
}

const LayerTable& Assets::layers(Faults& faults) {
  static const LayerTable none;
  std::error_code ec;
  if (!std::filesystem::exists(root_ / "layers.json", ec)) return none;
  // The cache keeps the table alive until the root changes.
  const auto table = load<LayerTable>("layers.json", faults);
  return table ? *table : none;
}

}  // namespace ember
