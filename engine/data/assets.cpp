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

Assets::Assets(std::filesystem::path root) : AssetFolder(std::move(root)), self_(std::make_shared<Assets*>(this)) {}

Assets::~Assets() = default;

void Assets::setRoot(std::filesystem::path root) {
  static_cast<AssetFolder&>(*this) = AssetFolder(std::move(root));
  cache_.clear();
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
