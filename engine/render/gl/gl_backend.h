#pragma once
// The OpenGL 3.3 backend. Each frame is drawn into a FrameTarget: the key light's shadow
// map, opaque meshes, transparent meshes (farthest first), particles, then the overlay (UI);
// the target is then shown in the window, or kept for a screenshot when the window is
// offscreen. The last frame stays readable (readPixels, screenshot) until the next one.
//
// Materials pick their fragment shader by shader name: "standard" and "lit" the lit
// base colour (shaders/lit.frag), "transparent" the same blended by the base colour's
// alpha, any other name shaders/<name>.frag ("food", "coal", ...), joined after
// shaders/lighting.glsl and lit by it. A material's floats and vectors reach the shader's
// uniforms of the same names. A shader that cannot be built says so once; its materials
// are drawn with the lit shader.
// Lights: colours (times intensity) are display colours, lit in linear space. The first
// directional light is the key light and casts the shadows (without one,
// a warm fallback key shines from above); up to four point lights add to it.
// The world is left-handed and the view mirrors z, so front faces wind clockwise on screen.
// Meshes whose box lies outside the camera's view are not drawn, nor shadow casters whose
// box lies outside the light's; what is drawn looks the same either way.
// Programs are compiled when a frame first needs them (the lit one at the first mesh, the
// shadow one at the first shadow, ...), and, where the driver offers it, kept as binaries in
// Settings::programCacheFile for the next start (ProgramCache says what is trusted of it).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/gl/detail/frame_target.h"
#include "engine/render/gl/detail/mesh_cache.h"
#include "engine/render/gl/detail/overlay_renderer.h"
#include "engine/render/gl/detail/particle_renderer.h"
#include "engine/render/gl/detail/program_cache.h"
#include "engine/render/gl/detail/shader_program.h"
#include "engine/render/gl/detail/shadow_map.h"
#include "engine/render/gl/detail/texture_cache.h"
#include "engine/render/render_backend.h"

namespace ember {

class AssetFolder;
class Window;

class GlBackend final : public RenderBackend {
 public:
  struct Settings {
    int samples = 4;             ///< multisampling of the frame target
    int shadowMapSize = 2048;    ///< texels per side
    float shadowDistance = 30.0f;  ///< world units of the camera's view that receive shadows
    glm::vec3 skyAmbient{0.50f, 0.56f, 0.66f};     ///< display colour lighting faces that look up
    glm::vec3 groundAmbient{0.36f, 0.31f, 0.27f};  ///< display colour lighting faces that look down
    float ambientIntensity = 0.55f;
    /// The key light when the frame has no directional light.
    glm::vec3 fallbackKeyDirection{0.35f, -0.8f, 0.5f};
    glm::vec3 fallbackKeyColor{1.0f, 0.9f, 0.76f};
    /// Where linked programs are kept between starts; empty: compiled on every start.
    std::filesystem::path programCacheFile;
  };

  /// Null, with error lines, when the built-in shaders' files or the UI font cannot be read.
  /// `window`'s context must be current; the window and `assets` must outlive the backend.
  static std::unique_ptr<GlBackend> create(Window& window, const AssetFolder& assets, const Settings& settings);
  static std::unique_ptr<GlBackend> create(Window& window, const AssetFolder& assets) { return create(window, assets, Settings{}); }
  ~GlBackend() override;

  const char* name() const override { return "gl"; }
  void drawFrame(const RenderFrame& frame) override;
  void sceneUnloading() override { meshes_.clear(); }

  /// The last frame's pixels; empty before the first frame.
  PixelImage readPixels() const { return target_->read(); }
  /// Writes the last frame as a PNG file; false, with an error line, when there is no frame
  /// yet or the file cannot be written.
  bool screenshot(const std::string& path) const;

  const MeshCache& meshCache() const { return meshes_; }
  const OverlayRenderer& overlay() const { return *overlay_; }
  /// Null when no cache file was given or the driver keeps no program binaries.
  const ProgramCache* programCache() const { return programCache_.get(); }

  /// What the last frame sent to GL for its meshes (particles and the overlay aside).
  struct Stats {
    size_t draws = 0;          ///< main-pass draw calls, opaque and transparent
    size_t indices = 0;        ///< indices of those draws
    size_t shadowDraws = 0;    ///< shadow-pass draw calls
    size_t shadowIndices = 0;  ///< indices of those draws
  };
  const Stats& stats() const { return stats_; }
  /// On by default. Off, every mesh goes through both passes: for measuring what culling saves.
  void setCulling(bool on) { culling_ = on; }

 private:
  struct MeshShader {
    const ShaderProgram* program;
    bool transparent;
    /// Opaque draws go by program in this order: the lit one first, then as first asked for,
    /// so that the order of equal-depth draws does not hang on where programs were allocated.
    size_t order;
  };
  GlBackend(Window& window, const AssetFolder& assets, const Settings& settings);
  MeshShader shaderFor(const Material& material);
  void drawScene(const RenderFrame& frame, glm::ivec2 pixels);
  void setFrameUniforms(const ShaderProgram& program, const RenderFrame& frame) const;
  void drawMesh(const ShaderProgram& program, const DrawItem& draw, const GpuMesh& gpu);

  Window& window_;
  const AssetFolder& assets_;
  Settings settings_;
  /// Before the programs, so that it outlives them.
  std::unique_ptr<ProgramCache> programCache_;
  std::unique_ptr<FrameTarget> target_;
  std::unique_ptr<ShadowMap> shadow_;
  std::optional<LazyProgram> shadowProgram_;
  std::optional<LazyProgram> lit_;
  struct NamedProgram {
    std::unique_ptr<ShaderProgram> program;  ///< null when it failed to build
    size_t order;
  };
  /// By fragment shader name.
  std::unordered_map<std::string, NamedProgram> programs_;
  std::unique_ptr<ParticleRenderer> particles_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<OverlayRenderer> overlay_;
  MeshCache meshes_;

  /// The key light of the frame being drawn.
  glm::vec3 keyDirection_{0.0f};
  glm::vec3 keyColor_{0.0f};
  bool shadowsOn_ = false;
  bool culling_ = true;
  Stats stats_;
};

}  // namespace ember
