// A mesh binary. Its header is made to name an empty source text, so that the fuzzer reaches
// the arrays instead of stopping at a stale hash; a read mesh must then pass the checks a
// mesh file's load runs, or be refused by them without a crash.
#include <cstring>
#include <string>

#include "engine/data/mesh_binary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ember;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  constexpr size_t kSourceAt = 12;  // after the magic and the version
  if (bytes.size() >= kSourceAt + 16) {
    const uint64_t length = 0, hash = meshSourceHash("");
    std::memcpy(bytes.data() + kSourceAt, &length, 8);
    std::memcpy(bytes.data() + kSourceAt + 8, &hash, 8);
  }
  Mesh mesh;
  if (readMeshBinary(bytes, "", mesh).outcome == MeshBinaryRead::Outcome::Read && !mesh.positions.empty()) {
    if (mesh.normals.empty()) mesh.recalculateNormals();
    if (mesh.validate().empty()) {
      // A mesh that passes may be drawn: every index and sub-mesh range lies inside it.
      for (uint32_t i : mesh.indices)
        if (i >= mesh.positions.size()) __builtin_trap();
      for (const SubMesh& s : mesh.subMeshes)
        if (uint64_t{s.indexStart} + s.indexCount > mesh.indices.size()) __builtin_trap();
    }
  }
  return 0;
}
