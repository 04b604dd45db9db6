#include "engine/render/mesh.h"

#include <algorithm>

namespace ember {

SubMesh Mesh::subMesh(size_t i) const {
  if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  return subMeshes[std::min(i, subMeshes.size() - 1)];
}

std::string Mesh::validate() const {
  const size_t n = positions.size();
  if (normals.size() != n) return "has " + std::to_string(normals.size()) + " normals for " + std::to_string(n) + " vertices";
  if (!uvs.empty() && uvs.size() != n) return "has " + std::to_string(uvs.size()) + " uvs for " + std::to_string(n) + " vertices";
  if (indices.size() % 3 != 0) return "has an index count that is not a multiple of 3";
  for (uint32_t index : indices)
    if (index >= n) return "has index " + std::to_string(index) + " past its " + std::to_string(n) + " vertices";
  for (const SubMesh& s : subMeshes)
    if (uint64_t{s.indexStart} + s.indexCount > indices.size() || s.indexCount % 3 != 0)
      return "has a sub-mesh outside its index list";
  for (const BlendShape& shape : blendShapes) {
    if (shape.positionDeltas.size() != n || (!shape.normalDeltas.empty() && shape.normalDeltas.size() != n))
      return "has blend shape '" + shape.name + "' with a delta count that differs from its vertex count";
    if (shape.fullWeight == 0.0f) return "has blend shape '" + shape.name + "' with a full weight of 0";
  }
  return {};
}

Bounds Bounds::of(std::span<const glm::vec3> points) {
  if (points.empty()) return {};
  Bounds b{points.front(), points.front()};
  for (const glm::vec3& p : points) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

Bounds Bounds::transformed(const glm::mat4& m) const {
  const glm::vec3 center = glm::vec3(m * glm::vec4((min + max) * 0.5f, 1.0f));
  // Each world axis gathers the box's half sizes through the absolute matrix entries.
  const glm::mat3 linear(m);
  const glm::mat3 magnitude(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2]));
  const glm::vec3 extent = magnitude * ((max - min) * 0.5f);
  return {center - extent, center + extent};
}

Bounds Mesh::bounds() const { return Bounds::of(positions); }

void Mesh::recalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // The cross product's length is twice the area: larger triangles weigh more.
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    const float len = glm::length(n);
    n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
  }
}

void Mesh::blend(std::span<const float> weights, std::vector<glm::vec3>& outPositions,
                 std::vector<glm::vec3>& outNormals) const {
  outPositions = positions;
  outNormals = normals;
  const size_t shapes = std::min(weights.size(), blendShapes.size());
  bool touchedNormals = false;
  for (size_t s = 0; s < shapes; ++s) {
    const BlendShape& shape = blendShapes[s];
    const float k = weights[s] / shape.fullWeight;
    if (k == 0.0f) continue;
    const size_t n = std::min(shape.positionDeltas.size(), outPositions.size());
    for (size_t v = 0; v < n; ++v) outPositions[v] += shape.positionDeltas[v] * k;
    if (shape.normalDeltas.size() == outNormals.size()) {
      touchedNormals = true;
      for (size_t v = 0; v < outNormals.size(); ++v) outNormals[v] += shape.normalDeltas[v] * k;
    }
  }
  if (touchedNormals)
    for (glm::vec3& nrm : outNormals) {
      const float len = glm::length(nrm);
      if (len > 0.0f) nrm /= len;
    }
}

}  // namespace ember
