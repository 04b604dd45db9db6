#include "engine/data/assets.h"

#include <algorithm>

#include "engine/data/layer_table.h"

namespace ember {

Assets::Assets(std::filesystem::path root) : AssetFolder(std::move(root)), self_(std::make_shared<Assets*>(this)) {}

Assets::~Assets() = default;

void Assets::setRoot(std::filesystem::path root) {
  static_cast<AssetFolder&>(*this) = AssetFolder(std::move(root));
  cache_.clear();
  made_.clear();
  madeAt_.clear();
}

std::shared_ptr<const void> Assets::loadErased(std::type_index type, std::string_view assetPath, Faults& faults,
                                               Loader loader) {
  std::string error;
  const auto file = resolve(assetPath, error);
  if (!file) {
    faults.add(assetPath, "", "", error);
    return nullptr;
  }
  std::string normal;
  if (!AssetFolder::isLexicallyNormal(assetPath)) normal = std::filesystem::path(assetPath).lexically_normal().generic_string();
  const std::string_view keyPath = normal.empty() ? assetPath : std::string_view(normal);
  if (auto it = cache_.find(TypedKey{type, keyPath}); it != cache_.end()) {
    if (it->second.loading) {
      faults.add(assetPath, "", "", "refers back to itself while it is being loaded");
      return nullptr;
    }
    faults.append(it->second.faults);
    return it->second.asset;
  }
  const auto key = std::make_pair(type, std::string(keyPath));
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

std::vector<std::string> Assets::jsonFiles(std::string_view folder, bool recursive, Faults& faults) const {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  const auto take = [&](const fs::directory_entry& entry) {
    if (entry.path().extension() != ".json") return;
    // Lexically: following the entry's link would name its target, not the entry.
    const std::string path = entry.path().lexically_relative(root_).generic_string();
    std::error_code ec;
    if (entry.is_regular_file(ec)) out.push_back(path);
    else if (!entry.is_directory(ec))
      faults.add(path, "", "", "not a regular file (a pipe, a device, or a link that loops or leads nowhere)");
  };
  const fs::path dir = root_ / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  if (recursive) {
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      take(*it);
  } else {
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) take(*it);
  }
  if (ec) faults.add(std::string(folder), "", "", "cannot be listed: " + ec.message());
  std::sort(out.begin(), out.end());
  return out;
}

const LayerTable& Assets::layers(Faults& faults) {
  static const LayerTable none;
  // Each file read asks for the table: a found file is remembered by resolve(), and only a
  // missing one is looked for on disk again. One that is there but refused is loaded, and so
  // reported.
  std::string refused;
  std::error_code ec;
  if (!resolve("layers.json", refused) && !std::filesystem::exists(root_ / "layers.json", ec)) return none;
  // The cache keeps the table alive until the root changes.
  const auto table = load<LayerTable>("layers.json", faults);
  return table ? *table : none;
}

}  // namespace ember
