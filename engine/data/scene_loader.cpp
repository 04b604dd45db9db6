#include "engine/data/scene_loader.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/data/detail/blueprint_builder.h"
#include "engine/data/detail/scene_asset.h"
#include "engine/data/scene_index.h"
#include "engine/loop/engine.h"

namespace ember {

SceneLoader::SceneLoader(Assets& assets) : assets_(assets) {}

const std::map<int, std::string>& SceneLoader::sceneFiles(Faults& faults) {
  if (!scanned_) {
    scanned_ = true;
    const std::vector<std::string> paths = assets_.jsonFiles("scenes", false, scanFaults_);
    for (const std::string& path : paths) {
      const std::optional<int> index = SceneIndex::read(assets_, path, scanFaults_);
      if (!index) continue;
      auto [it, fresh] = sceneFiles_.emplace(*index, path);
      if (!fresh)
        scanFaults_.add(path, "", "buildIndex", std::to_string(*index) + " is already the build index of " + it->second);
    }
  }
  faults.append(scanFaults_);
  return sceneFiles_;
}

bool SceneLoader::load(World& world, int buildIndex, Faults& faults) {
  Faults scan;
  const auto& files = sceneFiles(scan);
  const auto it = files.find(buildIndex);
  if (it == files.end()) {
    faults.append(scan);
    faults.add("scenes", "", "", "no scene file has build index " + std::to_string(buildIndex));
    return false;
  }
  return loadFile(world, it->second, faults);
}

bool SceneLoader::loadFile(World& world, std::string_view assetPath, Faults& faults, bool keep) {
  Faults own;
  const auto scene = assets_.load<SceneAsset>(assetPath, own);
  if (scene) {
    BlueprintBuilder builder(world, assets_, own);
    for (const ObjectBlueprint& root : scene->roots()) builder.build(root, nullptr);
    builder.finish(keep);
  }
  faults.append(own);
  return own.empty();
}

void SceneLoader::install(Engine& engine) {
  engine.setSceneBuilder([this](World& world, int buildIndex) {
    Faults faults;
    const bool ok = load(world, buildIndex, faults);
    for (const std::string& line : faults.lines()) Log::error(line);
    if (!ok) {
      Log::trace("sceneRefused", {{"buildIndex", buildIndex}, {"faults", faults.size()}});
      refusedScene_ = buildIndex;
      refusedFaults_ = faults.lines();
    }
    return ok;
  });
}

}  // namespace ember
