#pragma once
// Procedural meshes that models are composed from. Every shape is unit-sized and centred on
// the origin: it fits a 1 x 1 x 1 box (the capsule is 1 wide and `height` tall), with y up.
// Scale comes from the object's transform. Segment counts set the smoothness; values below
// the minimum are raised to it.
#include <memory>
#include <string_view>

#include "engine/render/mesh.h"

namespace ember::primitives {

/// The default smoothness, also for primitives named in data without their segment counts:
/// as coarse as still reads smooth at the size models are seen, since every draw pays for its
/// triangles twice (shadow and view).
inline constexpr int kSphereSegments = 24;
inline constexpr int kSphereRings = 16;
inline constexpr int kCylinderSegments = 24;   ///< also around the rounded cylinder
inline constexpr int kCapsuleSegments = 20;
inline constexpr int kCapsuleRings = 6;        ///< per half-sphere
inline constexpr int kRoundedBoxSegments = 2;  ///< per rounded edge
inline constexpr int kRimSegments = 4;         ///< per rounded cylinder rim

/// Axis-aligned box of `size`, flat-shaded: 24 vertices, 36 indices.
Mesh box(const glm::vec3& size = glm::vec3(1.0f));
/// UV sphere of diameter 1; `segments` around (min 3), `rings` from pole to pole (min 2).
Mesh sphere(int segments = kSphereSegments, int rings = kSphereRings);
/// Cylinder of diameter 1 and height 1 along y, with flat caps.
Mesh cylinder(int segments = kCylinderSegments);
/// Capsule of diameter 1 and total `height` (at least 1) along y; `rings` per half-sphere.
Mesh capsule(float height = 2.0f, int segments = kCapsuleSegments, int rings = kCapsuleRings);
/// Square of side 1 in the xz plane facing +y, split into `subdivisions` quads per side.
Mesh plane(int subdivisions = 1);
/// Box of `size` whose edges are rounded with `radius` (clamped to half the smallest side),
/// `segments` steps per rounded edge.
Mesh roundedBox(const glm::vec3& size = glm::vec3(1.0f), float radius = 0.1f, int segments = kRoundedBoxSegments);
/// Cylinder of diameter 1 and height 1 whose rim edges are rounded with `edgeRadius`.
Mesh roundedCylinder(float edgeRadius = 0.1f, int segments = kCylinderSegments, int edgeSegments = kRimSegments);

/// A shared mesh of a primitive with its default parameters, by name ("box", "sphere",
/// "cylinder", "capsule", "plane", "roundedBox", "roundedCylinder"); null for other names.
/// The same name gives the same mesh every time.
std::shared_ptr<const Mesh> shared(std::string_view name);

}  // namespace ember::primitives
