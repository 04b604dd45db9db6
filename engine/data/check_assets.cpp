#include "engine/data/check_assets.h"

#include <algorithm>

#include "engine/data/asset_record.h"
#include "engine/data/assets.h"
#include "engine/data/prefab_asset.h"
#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"
#include "engine/scene/world.h"

namespace ember {
namespace {

/// Asset paths of the .json files under `folder`, sorted.
std::vector<std::string> jsonFiles(const std::filesystem::path& root, const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root / folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json")
      out.push_back(fs::relative(it->path(), root).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

void checkRecordFile(Assets& assets, const std::string& path, Faults& faults) {
  std::string error;
  const auto file = assets.resolve(path, error);
  if (!file) return faults.add(path, "", "", error);
  AssetSource source(assets, path, *file);
  const auto json = source.readJson(faults);
  if (!json) return;
  const TypeInfo* type = nullptr;
  if (json->is_object() && json->contains("record") && (*json)["record"].is_string())
    type = Registry::instance().find((*json)["record"].get<std::string>());
  if (!type || type->component)
    return faults.add(path, "", "record", "names no registered record type");
  const auto record = type->makeRecord();
  readRecordFile(source, type->type, record.get(), faults);
}

}  // namespace

std::vector<std::string> checkAssets(const std::filesystem::path& assetsRoot) {
  Assets assets(assetsRoot);
  Faults faults;
  assets.layers(faults);
  SceneLoader loader(assets);
  loader.sceneFiles(faults);
  for (const std::string& path : jsonFiles(assets.root(), "scenes")) {
    World scratch;
    loader.loadFile(scratch, path, faults, false);
  }
  for (const std::string& path : jsonFiles(assets.root(), "prefabs")) assets.load<PrefabAsset>(path, faults);
  for (const std::string& path : jsonFiles(assets.root(), "records")) checkRecordFile(assets, path, faults);
  for (const auto& [folder, checker] : Registry::instance().assetCheckers())
    for (const std::string& path : jsonFiles(assets.root(), folder)) checker(assets, path, faults);
  return faults.lines();
}

}  // namespace ember
