#pragma once
// The fast form of a mesh file: "meshes/pouch.mesh" beside "meshes/pouch.json", written by the
// authoring script (tools/authoring/mesh_binary.py) from the JSON file's own text, so that a
// load copies arrays instead of lexing numbers. The JSON stays the source: the binary names the
// text it was made from (its length and meshSourceHash), and a JSON file edited since is read
// as JSON. A binary with no JSON beside it (the browser build ships only the binaries) is the
// mesh itself.
//
// Layout, little-endian, with no padding:
//   "EMBERMSH"  u32 version (1)  u64 source length  u64 source hash
//   string name
//   vec3 array positions, vec3 array normals, vec2 array uvs
//   u32 count, count x u32 indices
//   u32 count, count x (u32 indexStart, u32 indexCount) sub-meshes
//   u32 count, count x (string name, vec3 array positionDeltas, vec3 array normalDeltas,
//                        f32 fullWeight) blend shapes
// where a string is a u32 byte count and the bytes, and a vecN array a u32 count and
// count x N f32. Nothing may follow the last blend shape.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/mesh.h"

namespace ember {

/// Names the JSON text a binary was made from: a 64-bit hash of its bytes.
uint64_t meshSourceHash(std::string_view bytes);

struct MeshBinaryRead {
  enum class Outcome { Read, Stale, Broken };
  Outcome outcome = Outcome::Broken;
  /// What is wrong with a broken binary, for the error log.
  std::string problem;
};

/// Reads the binary `bytes` into `mesh` when they were made from `source` (the JSON text, or
/// none when there is no JSON to check them against); Stale when they were made from other
/// text, Broken (with the problem) when they do not hold a whole mesh. `mesh` is left as it was
/// unless the outcome is Read.
MeshBinaryRead readMeshBinary(std::string_view bytes, std::optional<std::string_view> source, Mesh& mesh);

}  // namespace ember
