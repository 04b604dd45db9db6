#pragma once
// The GPU copies of the meshes a frame draws. A mesh is uploaded once, on first draw, and
// shared by every draw of it; a draw with a non-zero blend weight gets its object's own
// copy, deformed on the CPU (Mesh::blend) and rewritten only when its weights change.
// Copies not drawn for a few seconds are freed, and all of them on clear() (scene loads),
// so a mesh freed by its owners is not kept, nor taken for a new one at the same address.
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/detail/gpu_mesh.h"
#include "engine/render/render_frame.h"

namespace ember {

class MeshCache {
 public:
  static constexpr uint64_t kUnusedFrames = 300;

  const GpuMesh& get(const DrawItem& draw);
  /// Counts a frame and frees the copies unused for kUnusedFrames frames.
  void endFrame();
  void clear();
  size_t sharedCount() const { return shared_.size(); }
  size_t blendedCount() const { return blended_.size(); }

 private:
  struct Entry {
    std::unique_ptr<GpuMesh> gpu;
    /// What the mesh looked like when uploaded; a different mesh at the same address differs.
    const void* positions = nullptr;
    size_t vertexCount = 0;
    size_t indexCount = 0;
    uint64_t lastUsed = 0;
    std::vector<float> weights;
  };
  static bool matches(const Entry& e, const Mesh& mesh);
  Entry& fresh(Entry& e, const Mesh& mesh, bool dynamic);

  std::unordered_map<const Mesh*, Entry> shared_;
  std::map<std::pair<const GameObject*, const Mesh*>, Entry> blended_;
  uint64_t frame_ = 0;
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
};

}  // namespace ember
