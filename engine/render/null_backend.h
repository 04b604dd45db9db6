#pragma once
// The backend of headless runs: it draws nothing. Counting, it does the CPU work a real
// backend does with the frame (blend-shape deformation, sub-mesh ranges, particle counts) and
// keeps counts that tests can read; not counting (a headless game run), it asks for no frame
// at all, which leaves the game's behaviour as it is: gathering a frame changes nothing.
#include <vector>

#include "engine/render/render_backend.h"

namespace ember {

class NullBackend final : public RenderBackend {
 public:
  struct Stats {
    uint64_t frames = 0;
    uint64_t framesWithoutCamera = 0;
    size_t draws = 0;           ///< in the last frame
    size_t blendedDraws = 0;    ///< draws with a non-zero blend weight, in the last frame
    size_t triangles = 0;       ///< in the last frame
    size_t lights = 0;          ///< in the last frame
    size_t particles = 0;       ///< live particles drawn in the last frame
    size_t overlayItems = 0;    ///< in the last frame
    Bounds lastBlendedBounds;   ///< local bounds of the last deformed mesh
  };

  explicit NullBackend(bool counting = true) : counting_(counting) {}

  const char* name() const override { return "null"; }
  void drawFrame(const RenderFrame& frame) override;
  bool drawsFrames() const override { return counting_; }
  const Stats& stats() const { return stats_; }

 private:
  bool counting_;
  Stats stats_;
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
};

}  // namespace ember
