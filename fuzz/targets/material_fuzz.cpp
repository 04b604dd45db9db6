// A material file.
#include "engine/data/material_file.h"
#include "fuzz/fuzz_assets.h"

// A refused material still returns 0; a refusal without a fault aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ember::fuzz::loadAsAsset<ember::MaterialFile>("materials/fuzz.json", data, size);
}
