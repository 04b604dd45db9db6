// A prefab file, as a scene that places it would load it.
#include "engine/data/assets.h"
#include "engine/data/prefab_asset.h"
#include "fuzz/fuzz_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ember;
  fuzz::writeAsset("prefabs/fuzz.json", data, size);
  Assets assets(fuzz::scratchAssets());
  Faults faults;
  const bool accepted = assets.load<PrefabAsset>("prefabs/fuzz.json", faults) != nullptr;
  fuzz::requireClearRefusal(accepted, faults);
  return 0;
}
