#pragma once
// What the fuzz targets share: a scratch copy of the shipped assets, so that prefabs,
// controllers and materials named by a fuzzed file resolve, into which each input is
// written as one file; and the rule every target holds its code under test to.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/data/assets.h"

namespace ember::fuzz {

/// The scratch assets folder of this process (made on first use, removed at exit), with the
/// engine's and the game's types registered.
const std::filesystem::path& scratchAssets();

/// Writes `data` to `assetPath` under scratchAssets().
void writeAsset(const std::string& assetPath, const uint8_t* data, size_t size);

/// A fresh, empty folder of this process for data files (removed at exit).
const std::filesystem::path& scratchDataDir();

/// Aborts unless the input was accepted, or refused with at least one fault, each fault being
/// one non-empty line. An abort is what the fuzzer records as a crasher.
void requireClearRefusal(bool accepted, const Faults& faults);
/// The same for readers that report one error text.
void requireClearRefusal(bool accepted, std::string_view error);

/// Writes the input to `assetPath` and loads it as a T through a fresh cache, as a scene
/// that names it would; holds the loader to requireClearRefusal.
template <class T>
int loadAsAsset(const std::string& assetPath, const uint8_t* data, size_t size) {
  writeAsset(assetPath, data, size);
  Assets assets(scratchAssets());
  Faults faults;
  requireClearRefusal(assets.load<T>(assetPath, faults) != nullptr, faults);
  return 0;
}

}  // namespace ember::fuzz
