#pragma once
// CPU-side vertex data of a model: positions, normals, uvs, triangle indices, optional
// sub-meshes (one per material slot) and blend shapes. A mesh is plain data; once shared
// with renderers (as std::shared_ptr<const Mesh>) it is not changed any more, so a backend
// may cache what it uploads per mesh.
// Winding: each triangle (a, b, c) turns so that cross(b - a, c - a) points out of the
// surface, along its normals.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace ember {

/// A morph target: per-vertex offsets added in proportion to the shape's weight.
struct BlendShape {
  std::string name;
  std::vector<glm::vec3> positionDeltas;  ///< one per vertex
  std::vector<glm::vec3> normalDeltas;    ///< one per vertex, or empty
  /// The weight at which the deltas apply in full; weights scale linearly (and may overshoot).
  float fullWeight = 100.0f;
};

/// A range of the index list drawn with one material.
struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  /// The smallest box around `points`; all zero when there are none.
  static Bounds of(std::span<const glm::vec3> points);
  /// The axis-aligned box around this box moved by the affine matrix `m` (rotated, scaled,
  /// mirrored, translated); larger than the moved box itself when `m` rotates.
  Bounds transformed(const glm::mat4& m) const;
};

class Mesh {
 public:
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  ///< one per position, unit length
  std::vector<glm::vec2> uvs;      ///< one per position
  std::vector<uint32_t> indices;   ///< three per triangle
  /// Empty: the whole index list is one sub-mesh.
  std::vector<SubMesh> subMeshes;
  std::vector<BlendShape> blendShapes;

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  /// Sub-mesh `i`; indices past the last give the last (extra materials draw it again).
  SubMesh subMesh(size_t i) const;

  /// Empty when the arrays agree with each other; otherwise what is wrong, for the error log.
  std::string validate() const;
  Bounds bounds() const;
  /// Sets smooth normals from the triangles, each weighted by its area; a vertex of no
  /// triangle gets +y. Triangles with an index past the vertices are skipped.
  void recalculateNormals();

  /// Positions and normals with the blend shapes applied at `weights` (index = shape index;
  /// missing weights count as 0). Normals are renormalised.
  void blend(std::span<const float> weights, std::vector<glm::vec3>& outPositions,
             std::vector<glm::vec3>& outNormals) const;
};

}  // namespace ember
