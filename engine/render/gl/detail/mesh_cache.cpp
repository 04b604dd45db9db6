#include "engine/render/gl/detail/mesh_cache.h"

#include <algorithm>

namespace ember {

bool MeshCache::matches(const Entry& e, const Mesh& mesh) {
  return e.gpu && e.positions == mesh.positions.data() && e.vertexCount == mesh.vertexCount() &&
         e.indexCount == mesh.indices.size();
}

MeshCache::Entry& MeshCache::fresh(Entry& e, const Mesh& mesh, bool dynamic) {
  if (!matches(e, mesh)) {
    e.gpu = std::make_unique<GpuMesh>(mesh, dynamic);
    e.positions = mesh.positions.data();
    e.vertexCount = mesh.vertexCount();
    e.indexCount = mesh.indices.size();
    e.weights.clear();
  }
  e.lastUsed = frame_;
  return e;
}

const GpuMesh& MeshCache::get(const DrawItem& draw) {
  const Mesh& mesh = *draw.mesh;
  const bool blended = std::any_of(draw.blendWeights.begin(), draw.blendWeights.end(), [](float w) { return w != 0.0f; });
  if (!blended) return *fresh(shared_[&mesh], mesh, false).gpu;
  Entry& e = fresh(blended_[{draw.object, &mesh}], mesh, true);
  if (!std::equal(e.weights.begin(), e.weights.end(), draw.blendWeights.begin(), draw.blendWeights.end())) {
    mesh.blend(draw.blendWeights, positions_, normals_);
    e.gpu->updateVertices(positions_, normals_);
    e.weights.assign(draw.blendWeights.begin(), draw.blendWeights.end());
  }
  return *e.gpu;
}

void MeshCache::endFrame() {
  ++frame_;
  auto stale = [this](const auto& entry) { return frame_ - entry.second.lastUsed > kUnusedFrames; };
  std::erase_if(shared_, stale);
  std::erase_if(blended_, stale);
}

void MeshCache::clear() {
  shared_.clear();
  blended_.clear();
}

}  // namespace ember
