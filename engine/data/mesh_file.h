#pragma once
// Mesh fields, and the mesh files they may name. A mesh is authored as a primitive
// (primitive_mesh.h: "box", or {"primitive": "roundedBox", ...}), as the path of a mesh file
// ("meshes/pouch.json": any string ending in .json), or as null.
//
// A mesh file (assets/meshes/*.json) is an object of the mesh's fields:
//   {
//     "name": "pouch",                             optional; the file's name otherwise
//     "positions": [[x, y, z], ...],
//     "normals": [[x, y, z], ...],                 optional; smooth normals from the triangles
//     "uvs": [[u, v], ...],                        optional; one per position
//     "indices": [a, b, c, ...],                   three per triangle, cross(b - a, c - a) outward
//     "subMeshes": [{"indexStart": 0, "indexCount": 6}],   optional; one per material slot
//     "blendShapes": [                             optional; weighted by index on a renderer
//       {"name": "open", "positionDeltas": [[dx, dy, dz], ...],   one per vertex
//        "normalDeltas": [...], "fullWeight": 100}                optional; optional, 100
//     ]
//   }
// The arrays must agree with each other (Mesh::validate). Mesh files hold no references.
// A binary of the same mesh beside the file ("meshes/pouch.mesh", mesh_binary.h) is read
// instead when it was made from the file's current text, and on its own where the JSON file is
// not there (the browser build ships each mesh once, as its binary).
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/assets.h"
#include "engine/data/field_codec.h"
#include "engine/render/mesh.h"

namespace ember {

class Registry;

/// A mesh file as cached by Assets.
struct MeshFile {
  std::shared_ptr<const Mesh> mesh;
  /// Whether the mesh came from the binary beside the file rather than from its JSON.
  bool fromBinary = false;
  static std::shared_ptr<MeshFile> load(AssetSource& source, Faults& faults);
  /// The file to load for the mesh file path `jsonPath`: the path itself, or the binary beside
  /// it when only the binary is there.
  static std::string pathToLoad(const Assets& assets, std::string_view jsonPath);
};

/// Registers the records a mesh file is read with: Mesh, SubMesh, BlendShape.
void registerMeshRecords(Registry& registry);

template <>
struct FieldCodec<std::shared_ptr<const Mesh>> {
  static void read(std::shared_ptr<const Mesh>& field, const Json& value, ReadContext& ctx);
};

}  // namespace ember
