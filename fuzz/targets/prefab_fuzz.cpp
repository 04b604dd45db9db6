// A prefab file, as a scene that places it would load it.
#include "engine/data/prefab_asset.h"
#include "fuzz/fuzz_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ember::fuzz::loadAsAsset<ember::PrefabAsset>("prefabs/fuzz.json", data, size);
}
