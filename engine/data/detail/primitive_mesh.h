#pragma once
// Primitive meshes named in authored data: "box", "sphere", "cylinder", "capsule", "plane",
// "roundedBox", "roundedCylinder" (the shared mesh with default parameters), or an object
// with the primitive's parameters, each optional (the values shown are the defaults of
// primitives.h):
//   {"primitive": "box",             "size": [x, y, z]}
//   {"primitive": "sphere",          "segments": 24, "rings": 16}
//   {"primitive": "cylinder",        "segments": 24}
//   {"primitive": "capsule",         "height": 2, "segments": 20, "rings": 6}
//   {"primitive": "plane",           "subdivisions": 1}
//   {"primitive": "roundedBox",      "size": [x, y, z], "radius": 0.1, "segments": 2}
//   {"primitive": "roundedCylinder", "edgeRadius": 0.1, "segments": 24, "edgeSegments": 4}
// An object makes a mesh of its own for the field that holds it.
#include <memory>

#include "engine/data/field_codec.h"
#include "engine/render/mesh.h"

namespace ember {

/// The primitive `value` names (a name or a parameter object); null after a fault.
std::shared_ptr<const Mesh> readPrimitive(const Json& value, ReadContext& ctx);

}  // namespace ember
