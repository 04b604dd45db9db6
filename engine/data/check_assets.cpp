#include "engine/data/check_assets.h"

#include "engine/data/asset_record.h"
#include "engine/data/assets.h"
#include "engine/data/prefab_asset.h"
#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"
#include "engine/scene/world.h"

namespace ember {
namespace {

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
  for (const std::string& path : assets.jsonFiles("scenes", true, faults)) {
    World scratch;
    loader.loadFile(scratch, path, faults, false);
  }
  for (const std::string& path : assets.jsonFiles("prefabs", true, faults)) assets.load<PrefabAsset>(path, faults);
  for (const std::string& path : assets.jsonFiles("records", true, faults)) checkRecordFile(assets, path, faults);
  for (const auto& [folder, checker] : Registry::instance().assetCheckers())
    for (const std::string& path : assets.jsonFiles(folder, true, faults)) checker(assets, path, faults);
  return faults.lines();
}

}  // namespace ember
