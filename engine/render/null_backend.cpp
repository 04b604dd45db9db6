#include "engine/render/null_backend.h"

#include <algorithm>

namespace ember {

void NullBackend::drawFrame(const RenderFrame& frame) {
  ++stats_.frames;
  if (!frame.camera) ++stats_.framesWithoutCamera;
  stats_.draws = frame.draws.size();
  stats_.blendedDraws = 0;
  stats_.triangles = 0;
  stats_.lights = frame.lights.size();
  stats_.particles = 0;
  stats_.overlayItems = frame.overlay.size();
  for (const DrawItem& d : frame.draws) {
    stats_.triangles += d.range.indexCount / 3;
    const bool blended = std::any_of(d.blendWeights.begin(), d.blendWeights.end(), [](float w) { return w != 0.0f; });
    if (!blended) continue;
    ++stats_.blendedDraws;
    d.mesh->blend(d.blendWeights, positions_, normals_);
    stats_.lastBlendedBounds = Bounds::of(positions_);
  }
  for (const ParticleBatch& b : frame.particles) stats_.particles += b.particles.size();
}

}  // namespace ember
