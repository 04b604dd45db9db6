#pragma once
// A GL test bench: an offscreen window, an engine whose render module draws with the GL
// backend, and helpers to build a small lit scene and read pixels. Tests skip, saying why,
// when this machine cannot make a GL 3.3 core context.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"
#include "engine/platform/window.h"
#include "engine/render/gl/gl.h"
#include "engine/render/render.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"

namespace ember::test {

class GlScene {
 public:
  /// Opens the window and the engine; check ok() and skip when it is false. The backend keeps
  /// its programs in `programCacheFile` when one is given.
  GlScene(int width, int height, const std::filesystem::path& programCacheFile = {}) : input_(width, height) {
    // Mesa's software rasteriser draws on the calling thread and keeps no shader cache on
    // disk: no helper threads are left running when the leak checker stops the process.
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    ScopedCapture errors(LogChannel::Error);
    window_ = Window::open({.width = width, .height = height, .offscreen = true});
    if (window_) {
      auto backend = makeGlBackend(*window_, assets_, programCacheFile);
      gl_ = backend.get();
      if (backend) {
        engine_ = std::make_unique<Engine>(EngineConfig{.fixedDeltaTime = true});
        engine_->setInputSource(&input_);
        auto& render = engine_->addModule(std::make_unique<RenderModule>(std::move(backend)));
        render.addOverlayPainter(&UiPainter::paintCurrent);
      }
    }
    for (const std::string& line : errors.lines()) problem_ += line + "; ";
  }

  bool ok() const { return gl_ != nullptr; }
  const std::string& problem() const { return problem_; }
  World& world() { return engine_->world(); }
  Assets& assets() { return assets_; }
  GlBackend& gl() { return *gl_; }
  Window& window() { return *window_; }

  /// An object with components added by `fill` before it wakes.
  template <class Fill>
  GameObject& object(const std::string& name, Fill fill, Transform* parent = nullptr) {
    world().beginBuild();
    GameObject& o = world().createObject(name, parent);
    fill(o);
    world().endBuild();
    return o;
  }

  Camera& camera(const glm::vec3& position, const glm::vec3& target, const glm::vec4& clear) {
    Camera* cam = nullptr;
    object("Camera", [&](GameObject& o) {
      o.transform().setPosition(position);
      o.transform().lookAt(target);
      cam = &o.addComponent<Camera>();
      cam->clearColor = clear;
    });
    return *cam;
  }

  /// A directional light travelling along `direction`.
  Light& keyLight(const glm::vec3& direction, const glm::vec3& color) {
    Light* light = nullptr;
    object("Key", [&](GameObject& o) {
      o.transform().lookAt(o.transform().position() + direction);
      light = &o.addComponent<Light>();
      light->color = color;
    });
    return *light;
  }

  /// A primitive with a material of `shader` and `color`, placed and scaled.
  MeshRenderer& shape(const std::string& primitive, const glm::vec3& position, const glm::vec3& scale,
                      const std::string& shader, const glm::vec4& color) {
    MeshRenderer* r = nullptr;
    object(primitive, [&](GameObject& o) {
      o.transform().setPosition(position);
      o.transform().setLocalScale(scale);
      r = &o.addComponent<MeshRenderer>();
      r->setMesh(primitives::shared(primitive));
      auto material = std::make_shared<Material>(shader);
      material->setColor(color);
      r->setSharedMaterial(material);
    });
    return *r;
  }

  /// Runs one frame and reads it back.
  PixelImage frame() {
    engine_->tick();
    return gl_->readPixels();
  }

  /// The screen point (points = pixels here) of a world point, through the main camera.
  glm::ivec2 onScreen(const glm::vec3& world) const {
    const glm::vec3 p = Camera::main()->worldToScreenPoint(world, static_cast<float>(window_->size().x),
                                                           static_cast<float>(window_->size().y));
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }

  ScriptedInput& input() { return input_; }

 private:
  Assets assets_;
  ScriptedInput input_;
  std::unique_ptr<Window> window_;
  GlBackend* gl_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::string problem_;
};

/// The mean colour (0..1) of the (2r+1)^2 pixels around p.
inline glm::vec3 meanColor(const PixelImage& image, glm::ivec2 p, int r = 2) {
  glm::vec3 sum(0.0f);
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) sum += glm::vec3(image.at(p.x + x, p.y + y)) / 255.0f;
  return sum / static_cast<float>((2 * r + 1) * (2 * r + 1));
}

inline float luminance(const glm::vec3& c) { return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f)); }

}  // namespace ember::test

#define EMBER_REQUIRE_GL(scene) \
  if ((scene).ok()) {                                                                            \
  } else                                                                                         \
    GTEST_SKIP() << "no GL 3.3 core context on this machine: " << (scene).problem()
