#pragma once
// What a backend draws in one frame, gathered by RenderModule from the world: the main
// camera's view, a draw list, the lights, the live particles and the 2D overlay (the UI)
// drawn over them. Every pointer and span is valid only during RenderBackend::drawFrame.
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/light_type.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay_item.h"
#include "engine/render/particle.h"

namespace ember {

class GameObject;

struct CameraView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec4 clearColor{0.0f};
  int screenWidth = 0;   ///< pixels
  int screenHeight = 0;  ///< pixels
};

/// One sub-mesh of a renderer with one of its material instances.
struct DrawItem {
  const Mesh* mesh = nullptr;
  SubMesh range;
  glm::mat4 world{1.0f};
  const Material* material = nullptr;
  /// Blend-shape weights by shape index; empty for plain mesh renderers.
  std::span<const float> blendWeights;
  const GameObject* object = nullptr;
  int layer = 0;
};

struct LightItem {
  LightType type = LightType::Directional;
  glm::vec3 color{1.0f};  ///< already multiplied by the intensity
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< world, unit
  float range = 0.0f;
};

struct ParticleBatch {
  const Material* material = nullptr;
  std::span<const Particle> particles;
  const GameObject* object = nullptr;
};

struct RenderFrame {
  /// The screen in points (the engine's input screen size): what camera and overlay
  /// positions refer to; a backend maps it onto its pixels.
  glm::ivec2 screenSize{0};
  /// Empty when no camera is active: the backend only clears and draws the overlay.
  std::optional<CameraView> camera;
  std::vector<DrawItem> draws;
  std::vector<LightItem> lights;
  std::vector<ParticleBatch> particles;
  /// Drawn in order over everything else, also when no camera is active.
  std::vector<OverlayItem> overlay;

  void clear() {
    camera.reset();
    draws.clear();
    lights.clear();
    particles.clear();
    overlay.clear();
  }
};

}  // namespace ember
