#pragma once
// A mesh renderer whose mesh carries blend shapes, each weighted by index. The weights are
// data; the backend deforms the mesh with Mesh::blend when it draws.
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace ember {

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  /// Sets the weight of blend shape `index` of the mesh. An index the mesh does not have
  /// writes one error line (once per index) and is ignored.
  void setBlendShapeWeight(int index, float weight);
  /// Sets every weight at once, by shape index. Weights past the mesh's shapes are kept
  /// but read as 0 and do not deform it.
  void setBlendShapeWeights(std::vector<float> weights) { weights_ = std::move(weights); }
  /// 0 for shapes never set and for indices the mesh does not have.
  float blendShapeWeight(int index) const;
  int blendShapeCount() const { return mesh() ? static_cast<int>(mesh()->blendShapes.size()) : 0; }
  /// Weight per shape index, as far as any was set.
  const std::vector<float>& blendShapeWeights() const { return weights_; }
  std::span<const float> drawnBlendWeights() const override { return weights_; }

 private:
  std::vector<float> weights_;
  std::vector<int> reported_;
};

}  // namespace ember
