#include "engine/render/skinned_mesh_renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace ember {

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= blendShapeCount()) {
    if (std::find(reported_.begin(), reported_.end(), index) == reported_.end()) {
      reported_.push_back(index);
      Log::error("SkinnedMeshRenderer on '" + gameObject().path() + "': blend shape index " + std::to_string(index) +
                 " is out of range; the mesh has " + std::to_string(blendShapeCount()) +
                 " blend shapes (give the renderer a mesh with that shape)");
    }
    return;
  }
  if (weights_.size() <= static_cast<size_t>(index)) weights_.resize(static_cast<size_t>(index) + 1, 0.0f);
  weights_[static_cast<size_t>(index)] = weight;
}

float SkinnedMeshRenderer::blendShapeWeight(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= weights_.size() || index >= blendShapeCount()) return 0.0f;
  return weights_[static_cast<size_t>(index)];
}

}  // namespace ember
