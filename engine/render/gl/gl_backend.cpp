/*
 * Turns a RenderFrame into OpenGL calls: it clears the multisampled target, draws the scene if
 * there is a camera, lays the overlay on top, then resolves and shows the result. drawScene works
 * in a fixed order, since each step feeds the next: choose the key light, gather boxes and
 * shaders, fit and fill the shadow map, then draw opaque and transparent meshes and particles. The
 * key light and shadow flag pass through members to setFrameUniforms. GL state is shared by all
 * these steps, so each pass puts back what the next relies on. Programs reach the passes through
 * the optional program cache.
 */
#include "engine/render/gl/gl_backend.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/core/asset_folder.h"
#include "engine/platform/window.h"
#include "engine/render/frustum.h"

namespace ember {
namespace {

constexpr int kMostPointLights = 4;

// Negative channels are cut to 0 first, because pow of a negative base with a fractional exponent
// is undefined. Values above 1 are kept, so bright lights stay bright: 0.5 becomes about 0.22 and
// 2.0 about 4.6.
glm::vec3 toLinear(const glm::vec3& c) { return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f)); }

std::optional<ShaderSources> meshSources(const AssetFolder& assets, const std::string& fragment) {
  return ShaderSources::read(assets, {"shaders/mesh.vert"}, {"shaders/lighting.glsl", fragment});
}

/// What a program binary is valid for: the driver and its version.
std::string driverName() {
  std::string name;
  for (GLenum e : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
    // glGetString returns null on an error, and a std::string must not be built from null. The
    // newline after each part keeps neighbouring strings from running together into the same key.
    const auto* s = reinterpret_cast<const char*>(glGetString(e));
    name += std::string(s ? s : "") + "\n";
  }
  return name;
}

}  // namespace

GlBackend::GlBackend(Window& window, const AssetFolder& assets, const Settings& settings)
    : window_(window), assets_(assets), settings_(settings) {}

GlBackend::~GlBackend() {
  // glDelete calls act on whichever context is current, so this one has to be made current before
  // the members release their objects.
  window_.makeCurrent();
  // GL objects go before the context does: members are destroyed after this body, while the
  // window (owned elsewhere) still lives.
}

std::unique_ptr<GlBackend> GlBackend::create(Window& window, const AssetFolder& assets, const Settings& settings) {
  // The constructor is private, which std::make_unique cannot reach.
  std::unique_ptr<GlBackend> b(new GlBackend(window, assets, settings));
  window.makeCurrent();
  if (!settings.programCacheFile.empty() && ShaderProgram::binariesOffered()) {
    b->programCache_ = std::make_unique<ProgramCache>(settings.programCacheFile, driverName());
    if (b->programCache_->found() == ProgramCache::Found::damaged)
      Log::error("GL program cache " + settings.programCacheFile.string() + " " + b->programCache_->problem() +
                 "; the programs are compiled from their sources and the file is written anew");
  }
  // Null when no cache is in use. The programs below are handed this plain pointer while the
  // backend keeps ownership.
  ProgramCache* cache = b->programCache_.get();
  // All four sources are read before any result is checked, so one failed start can report every
  // missing file.
  auto lit = meshSources(assets, "shaders/lit.frag");
  auto shadow = ShaderSources::read(assets, {"shaders/shadow.vert"}, {"shaders/shadow.frag"});
  auto particle = ShaderSources::read(assets, {"shaders/particle.vert"}, {"shaders/particle.frag"});
  auto overlay = ShaderSources::read(assets, {"shaders/overlay.vert"}, {"shaders/overlay.frag"});
  b->textures_ = std::make_unique<TextureCache>(assets);
  if (overlay) b->overlay_ = OverlayRenderer::create(assets, *b->textures_, LazyProgram(std::move(*overlay), cache));
  // The overlay is tested by its renderer, which stays null both when its sources are missing and
  // when its creation fails. Returning here destroys the half-built backend.
  if (!lit || !shadow || !particle || !b->overlay_) {
    Log::error("GlBackend: the built-in shaders or the UI font of " + assets.root().string() +
               " cannot be loaded (see the lines above); check the assets folder");
    return nullptr;
  }
  b->lit_.emplace(std::move(*lit), cache);
  b->shadowProgram_.emplace(std::move(*shadow), cache);
  b->particles_ = std::make_unique<ParticleRenderer>(LazyProgram(std::move(*particle), cache));
  b->target_ = std::make_unique<FrameTarget>(settings.samples);
  b->shadow_ = std::make_unique<ShadowMap>(settings.shadowMapSize);
  return b;
}

// Picks the program, blending and sort order for a material. The built-in names share the lit
// program with order 0; other names are looked up in programs_ and built at first use. The
// returned program is null only when the lit one itself is unavailable.
GlBackend::MeshShader GlBackend::shaderFor(const Material& material) {
  const std::string& shader = material.shader();
  if (shader == "standard" || shader == "lit") return {lit_->get(), false, 0};
  if (shader == "transparent") return {lit_->get(), true, 0};
  auto it = programs_.find(shader);
  if (it == programs_.end()) {
    const std::string file = "shaders/" + shader + ".frag";
    std::string error;
    std::unique_ptr<ShaderProgram> program;
    if (assets_.resolve(file, error)) {
      const std::optional<ShaderSources> sources = meshSources(assets_, file);
      if (sources) program = ShaderProgram::build(*sources, programCache_.get());
    } else
      Log::error("Material '" + material.name() + "': no shader \"" + shader + "\" (" + error +
                 "); add " + file + " or use \"lit\"; drawn with the lit shader");
    // Orders start at 1, behind the lit program's 0. The entry is stored even when the program is
    // null, so a failed shader is neither tried nor reported again for each draw.
    const size_t order = programs_.size() + 1;
    it = programs_.emplace(shader, NamedProgram{std::move(program), order}).first;
  }
  const NamedProgram& named = it->second;
  return named.program ? MeshShader{named.program.get(), false, named.order} : MeshShader{lit_->get(), false, 0};
}

void GlBackend::drawFrame(const RenderFrame& frame) {
  window_.makeCurrent();
  stats_ = {};
  const glm::ivec2 pixels = window_.drawableSize();
  target_->begin(pixels);
  // Without a camera the target is cleared to opaque black and only the overlay is drawn.
  const glm::vec4 clear = frame.camera ? frame.camera->clearColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  glClearColor(clear.x, clear.y, clear.z, clear.w);
  // glClear obeys the depth mask: with writes off, the old depth values would survive the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (frame.camera) drawScene(frame, pixels);
  // One missing side rejects the whole size: a screenSize of 800 x 0 gives the drawable size in
  // pixels, not a mix of both.
  const glm::vec2 screen = frame.screenSize.x > 0 && frame.screenSize.y > 0 ? glm::vec2(frame.screenSize)
                                                                           : glm::vec2(pixels);
  overlay_->draw(frame.overlay, screen, target_->size());
  target_->resolve();
  if (!window_.offscreen()) {
    target_->present(pixels);
    window_.swap();
  }
  meshes_.endFrame();
  // Asked every frame, because programs are built at first use and a new one can turn up long
  // after the start.
  if (programCache_ && programCache_->dirty()) {
    const std::string problem = programCache_->save();
    if (!problem.empty())
      Log::error("GL program cache " + programCache_->file().string() + ": " + problem +
                 "; the next start compiles its programs again");
  }
}

// Uploads what is the same for every mesh of one program. Call it only with a camera in the frame,
// after use(), and after drawScene has set the key light and shadowsOn_ and fitted the shadow map,
// as all of these are read here.
void GlBackend::setFrameUniforms(const ShaderProgram& p, const RenderFrame& frame) const {
  const CameraView& cam = *frame.camera;
  p.set("uViewProjection", cam.projection * cam.view);
  p.set("uLightViewProjection", shadow_->lightViewProjection());
  // One and a half shadow texels in world units: a texel 0.02 wide gives an offset of 0.03.
  p.set("uShadowNormalOffset", shadow_->texelWorldSize() * 1.5f);
  p.set("uCameraPosition", cam.position);
  p.set("uKeyDirection", keyDirection_);
  p.set("uKeyColor", keyColor_);
  p.set("uSkyAmbient", toLinear(settings_.skyAmbient) * settings_.ambientIntensity);
  p.set("uGroundAmbient", toLinear(settings_.groundAmbient) * settings_.ambientIntensity);
  // Texture unit 1, where drawScene binds the shadow map; the two must change together.
  p.set("uShadowMap", 1);
  p.set("uShadowTexel", 1.0f / static_cast<float>(shadow_->size()));
  p.set("uShadowsOn", shadowsOn_ ? 1 : 0);
  glm::vec3 positions[kMostPointLights], colors[kMostPointLights];
  float ranges[kMostPointLights];
  int points = 0;
  for (const LightItem& l : frame.lights) {
    // Point lights are taken in list order, so a fifth one is left out however near it is.
    // Directional lights after the key light are ignored too.
    if (l.type != LightType::Point || points == kMostPointLights) continue;
    positions[points] = l.position;
    colors[points] = toLinear(l.color);
    ranges[points] = l.range;
    ++points;
  }
  // Entries from `points` on are uninitialised, so the count goes along with each array.
  p.set("uPointCount", points);
  p.setArray("uPointPosition", positions, points);
  p.setArray("uPointColor", colors, points);
  p.setArray("uPointRange", ranges, points);
}

void GlBackend::drawMesh(const ShaderProgram& p, const DrawItem& d, const GpuMesh& gpu) {
  const glm::mat3 linear(d.world);
  p.set("uModel", d.world);
  // Keeps normals at right angles to the surface under uneven scale: stretching x by 2 scales the
  // normal's x by 0.5.
  p.set("uNormalMatrix", glm::inverseTranspose(linear));
  p.set("uBaseColor", d.material->color());
  p.applyMaterial(*d.material);
  // A mirroring scale turns the winding over.
  glFrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
  gpu.draw(d.range);
}

void GlBackend::drawScene(const RenderFrame& frame, glm::ivec2 pixels) {
  const auto key = std::find_if(frame.lights.begin(), frame.lights.end(),
                                [](const LightItem& l) { return l.type == LightType::Directional; });
  // ShadowMap::fit expects a unit vector, and light directions may come in any length.
  keyDirection_ = glm::normalize(key != frame.lights.end() ? key->direction : settings_.fallbackKeyDirection);
  keyColor_ = toLinear(key != frame.lights.end() ? key->color : settings_.fallbackKeyColor);

  struct Sorted {
    const DrawItem* draw;
    const GpuMesh* gpu;
    MeshShader shader;
    float distance;
    Bounds box;  ///< world space
  };
  std::vector<Sorted> opaque, transparent;
  Bounds scene;  // around all that is drawn, in world space; all zero when nothing is
  bool empty = true;
  for (const DrawItem& d : frame.draws) {
    // The code below, and drawMesh, dereference mesh and material unchecked, so incomplete draws
    // must drop out here.
    if (!d.mesh || !d.material || d.range.indexCount == 0) continue;
    const GpuMesh& gpu = meshes_.get(d);
    const Bounds box = gpu.bounds().transformed(d.world);
    // The first box replaces the zero one instead of joining it; otherwise a lone mesh at x 5 to 6
    // would give a scene from 0 to 6 and waste shadow texels.
    scene = empty ? box : Bounds{glm::min(scene.min, box.min), glm::max(scene.max, box.max)};
    empty = false;
    const MeshShader s = shaderFor(*d.material);
    if (!s.program) continue;
    // Measured to the object's origin, not to its box or nearest point; it decides the order of
    // transparent meshes.
    const float distance = glm::length(glm::vec3(d.world[3]) - frame.camera->position);
    (s.transparent ? transparent : opaque).push_back({&d, &gpu, s, distance, box});
  }
  // Grouping by program saves switches, each of which uploads the frame uniforms again. The sort
  // is stable, so draws of one program keep the frame's order.
  std::stable_sort(opaque.begin(), opaque.end(), [](const Sorted& a, const Sorted& b) { return a.shader.order < b.shader.order; });
  std::stable_sort(transparent.begin(), transparent.end(), [](const Sorted& a, const Sorted& b) { return a.distance > b.distance; });

  // Shadow pass: opaque meshes, both faces, pushed back a little against acne. Casters whose
  // shadow cannot reach the view are skipped, as meshes outside the view are in the main pass.
  const ShaderProgram* shadowProgram = opaque.empty() ? nullptr : shadowProgram_->get();
  shadowsOn_ = shadowProgram != nullptr;
  // Fitted even when no shadow is drawn, since setFrameUniforms uploads the matrix and texel size
  // regardless.
  shadow_->fit(scene, *frame.camera, keyDirection_, settings_.shadowDistance);
  if (shadowsOn_) {
    shadow_->begin();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes depth back by 1.5 times the polygon's depth slope plus 2 of the smallest resolvable
    // depth steps, so steep faces move further than flat ones.
    glPolygonOffset(1.5f, 2.0f);
    shadowProgram->use();
    shadowProgram->set("uLightViewProjection", shadow_->lightViewProjection());
    for (const Sorted& s : opaque) {
      if (culling_ && !shadow_->mayShadowView(s.box)) continue;
      shadowProgram->set("uModel", s.draw->world);
      s.gpu->draw(s.draw->range);
      ++stats_.shadowDraws;
      stats_.shadowIndices += s.draw->range.indexCount;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The shadow pass bound its own framebuffer and viewport; this returns to the frame's target,
    // whose earlier clear still stands.
    target_->begin(pixels);
  }
  shadow_->bindTexture(GL_TEXTURE1);
  // Later texture binds go to the active unit, so unit 0 is selected again to leave the shadow map
  // in place on unit 1.
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  const CameraView& cam = *frame.camera;
  const Frustum view(cam.projection * cam.view);
  // Shared by both drawAll calls, so a program still bound from the opaque list is not set up
  // twice. Null makes the first mesh drawn set up its program.
  const ShaderProgram* current = nullptr;
  const auto drawAll = [&](const std::vector<Sorted>& list) {
    for (const Sorted& s : list) {
      if (culling_ && !view.intersects(s.box)) continue;
      if (s.shader.program != current) {
        current = s.shader.program;
        current->use();
        setFrameUniforms(*current, frame);
      }
      drawMesh(*current, *s.draw, *s.gpu);
      ++stats_.draws;
      stats_.indices += s.draw->range.indexCount;
    }
  };
  drawAll(opaque);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage stays right: alpha 0.5 over an opaque
  // 1.0 gives 0.5 + 0.5 = 1.0, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent meshes are still hidden by nearer opaque ones, but write no depth and so cannot
  // hide each other.
  glDepthMask(GL_FALSE);
  drawAll(transparent);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // drawMesh sets the winding per mesh; this puts back GL's default for whatever draws next.
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);

  // Drawn before the depth test goes off, which the overlay then relies on to cover the scene.
  particles_->draw(frame, cam.projection * cam.view);
  glDisable(GL_DEPTH_TEST);
}

bool GlBackend::screenshot(const std::string& path) const {
  const PixelImage image = readPixels();
  if (image.rgba.empty()) {
    Log::error("GlBackend::screenshot(" + path + "): no frame has been drawn yet; take it after a frame");
    return false;
  }
  // Rendered frames of flat colours compress best unfiltered, and the encoder then skips
  // trying five filters on every row: half the time of its defaults, and a smaller file.
  stbi_write_force_png_filter = 0;
  // Both settings are globals of stb_image_write and stay in force for later PNG writes in this
  // process.
  stbi_write_png_compression_level = 5;
  // The last argument is the row stride in bytes, rows being packed without padding: 1920 pixels
  // take 7680.
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    Log::error("GlBackend::screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace ember
