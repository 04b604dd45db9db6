#pragma once
// A mesh's vertex data on the GPU: one buffer per attribute (location 0 position, 1 normal,
// 2 uv) and an index buffer, bound by one vertex array. Blended copies rewrite their
// positions and normals when the weights change. The box around the positions is kept with
// them, so culling and shadow fitting need not walk the vertices every frame.
#include <span>

#include <glm/glm.hpp>

#include "engine/platform/gl_api.h"
#include "engine/render/mesh.h"

namespace ember {

class GpuMesh {
 public:
  /// Uploads `mesh`; `dynamic` for meshes whose positions and normals are rewritten.
  GpuMesh(const Mesh& mesh, bool dynamic);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  /// Replaces positions and normals (one per vertex of the uploaded mesh), and the bounds.
  void updateVertices(std::span<const glm::vec3> positions, std::span<const glm::vec3> normals);
  /// The local box around the positions on the GPU (blended ones included).
  const Bounds& bounds() const { return bounds_; }
  /// Draws a range of the index list; the caller has set up the program.
  void draw(const SubMesh& range) const;

 private:
  GLuint vao_ = 0;
  GLuint buffers_[4] = {};  ///< positions, normals, uvs, indices
  size_t vertexCount_ = 0;
  Bounds bounds_;
};

}  // namespace ember
