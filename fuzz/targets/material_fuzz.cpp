// A material file.
#include "engine/data/assets.h"
#include "engine/data/material_file.h"
#include "fuzz/fuzz_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ember;
  fuzz::writeAsset("materials/fuzz.json", data, size);
  Assets assets(fuzz::scratchAssets());
  Faults faults;
  const bool accepted = assets.load<MaterialFile>("materials/fuzz.json", faults) != nullptr;
  fuzz::requireClearRefusal(accepted, faults);
  return 0;
}
