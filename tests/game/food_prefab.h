#pragma once
// A whole food prefab (renderers, slider, smoke, transparent copy, animator) written into a
// throw-away assets folder and loaded through the registry, as a scene's template would be.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/data/prefab_asset.h"
#include "game/register.h"

namespace ember::game::testing {

/// Prefab JSON of a food whose root sits at `position` (local) with the given yaw.
inline std::string foodPrefabJson(const std::string& type, const std::string& category,
                                  const std::string& position = "[0, 0, 0]", float yaw = 0.0f) {
  return R"({"prefab": ")" + type + R"(", "root": {
    "name": "Food_)" + type + R"(", "layer": 8,
    "transform": {"position": )" + position + R"(, "euler": [0, )" + std::to_string(yaw) + R"(, 0]},
    "components": [
      {"type": "Animator"},
      {"type": "GrillFood", "fields": {
        "foodCategory": ")" + category + R"(", "foodType": ")" + type + R"(",
        "transparentMeat": "Transparent", "cookSlider": "Slider",
        "backRenderer": "Back", "midRenderer": "Mid", "frontRenderer": "Front",
        "foodAnimator": ".", "smokeParticle": "Smoke",
        "detectionMask": [9], "movementAreaMask": [10], "foodMask": [8]}}],
    "children": [
      {"name": "Front", "components": [{"type": "MeshRenderer"}]},
      {"name": "Mid", "components": [{"type": "MeshRenderer"}]},
      {"name": "Back", "components": [{"type": "MeshRenderer"}]},
      {"name": "Transparent"},
      {"name": "Smoke", "active": false},
      {"name": "Slider", "active": false, "components": [
        {"type": "Canvas", "fields": {"renderMode": "worldSpace"}}, {"type": "UiRect"}, {"type": "Slider"},
        {"type": "CookSlider", "fields": {"cookSlider": "."}}]}]}})";
}

/// Writes `json` at `assetPath` under `root` and loads it as a prefab; null (faults logged)
/// when it has faults.
inline std::shared_ptr<const PrefabAsset> loadPrefab(Assets& assets, const std::string& assetPath,
                                                     const std::string& json) {
  registerGameTypes();
  const std::filesystem::path file = assets.root() / assetPath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << json;
  Faults faults;
  auto prefab = assets.load<PrefabAsset>(assetPath, faults);
  for (const std::string& line : faults.lines()) Log::error(line);
  return prefab;
}

}  // namespace ember::game::testing
