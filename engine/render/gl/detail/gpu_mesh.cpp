#include "engine/render/gl/detail/gpu_mesh.h"

#include <cstdint>

namespace ember {
namespace {

template <class T>
void uploadAttribute(GLuint buffer, GLuint location, int components, const std::vector<T>& data, GLenum usage) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), usage);
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(T), nullptr);
}

}  // namespace

GpuMesh::GpuMesh(const Mesh& mesh, bool dynamic) : vertexCount_(mesh.vertexCount()), bounds_(mesh.bounds()) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(4, buffers_);
  glBindVertexArray(vao_);
  const GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  uploadAttribute(buffers_[0], 0, 3, mesh.positions, usage);
  uploadAttribute(buffers_[1], 1, 3, mesh.normals, usage);
  // A mesh without uvs still binds location 2; its reads give (0, 0).
  std::vector<glm::vec2> uvs = mesh.uvs;
  uvs.resize(mesh.vertexCount());
  uploadAttribute(buffers_[2], 2, 2, uvs, GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[3]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(4, buffers_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::updateVertices(std::span<const glm::vec3> positions, std::span<const glm::vec3> normals) {
  if (positions.size() != vertexCount_ || normals.size() != vertexCount_) return;
  const auto bytes = static_cast<GLsizeiptr>(vertexCount_ * sizeof(glm::vec3));
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, positions.data());
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[1]);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, normals.data());
  bounds_ = Bounds::of(positions);
}

void GpuMesh::draw(const SubMesh& range) const {
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<uintptr_t>(range.indexStart) * sizeof(uint32_t)));
}

}  // namespace ember
