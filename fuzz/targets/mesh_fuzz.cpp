// A mesh file.
#include "engine/data/mesh_file.h"
#include "fuzz/fuzz_assets.h"

// Each input overwrites the same scratch mesh file before loading.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ember::fuzz::loadAsAsset<ember::MeshFile>("meshes/fuzz.json", data, size);
}
