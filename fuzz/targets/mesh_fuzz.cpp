// A mesh file.
#include "engine/data/assets.h"
#include "engine/data/mesh_file.h"
#include "fuzz/fuzz_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ember;
  fuzz::writeAsset("meshes/fuzz.json", data, size);
  Assets assets(fuzz::scratchAssets());
  Faults faults;
  const bool accepted = assets.load<MeshFile>("meshes/fuzz.json", faults) != nullptr;
  fuzz::requireClearRefusal(accepted, faults);
  return 0;
}
