// A file of assets/anim: an animation controller, or a clip file that controllers name.
#include "engine/data/assets.h"
#include "engine/data/controller_file.h"
#include "fuzz/fuzz_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ember;
  fuzz::writeAsset("anim/fuzz.json", data, size);
  Assets assets(fuzz::scratchAssets());
  Faults faults;
  checkAnimFile(assets, "anim/fuzz.json", faults);
  fuzz::requireClearRefusal(faults.empty(), faults);
  return 0;
}
