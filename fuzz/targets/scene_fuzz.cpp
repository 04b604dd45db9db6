// A scene file: checked the way --check-scenes checks it (built, resolved, never awoken).
#include "engine/data/assets.h"
#include "engine/data/scene_loader.h"
#include "engine/scene/world.h"
#include "fuzz/fuzz_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ember;
  fuzz::writeAsset("scenes/fuzz.json", data, size);
  Assets assets(fuzz::scratchAssets());
  SceneLoader loader(assets);
  Faults faults;
  World scratch;
  const bool accepted = loader.loadFile(scratch, "scenes/fuzz.json", faults, false);
  fuzz::requireClearRefusal(accepted, faults);
  return 0;
}
