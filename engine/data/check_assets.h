#pragma once
// The whole-tree check behind `ember --check-scenes`.
#include <filesystem>
#include <string>
#include <vector>

namespace ember {

/// Loads and checks, without running anything, every scene (assets/scenes), every prefab
/// (assets/prefabs), every record file (assets/records), layers.json and the files of each
/// kind registered with Registry::assetChecker. Returns every fault line; empty when sound.
/// Register the game's types first.
std::vector<std::string> checkAssets(const std::filesystem::path& assetsRoot);

}  // namespace ember
