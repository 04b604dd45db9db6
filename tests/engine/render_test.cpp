#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/render.h"

using namespace ember;

namespace {

/// Signed volume enclosed by the triangles (positive when they wind outwards).
float enclosedVolume(const Mesh& m) {
  double v = 0.0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

struct PrimitiveCase {
  const char* name;
  Mesh mesh;
  float volume;     ///< enclosed volume; 0 for open shapes
  float tolerance;  ///< relative
  glm::vec3 halfExtent;
};

}  // namespace

TEST(Primitives, ClosedOutwardWoundUnitShapes) {
  const float pi = glm::pi<float>();
  // Rounding removes, per edge, the corner square less a quarter disc; per box corner, the
  // corner cube less an eighth of a ball; a cylinder's rim loses that section swept around
  // the axis at its centroid (Pappus).
  const float r = 0.2f, e = 0.1f;
  const float roundedBox = 1.0f - 12.0f * (1.0f - 2.0f * r) * r * r * (1.0f - pi / 4.0f) - 8.0f * r * r * r * (1.0f - pi / 6.0f);
  const float rimCentroid = 0.5f - e + e / 6.0f / (1.0f - pi / 4.0f);
  const float roundedCylinder = pi / 4.0f - 2.0f * 2.0f * pi * rimCentroid * e * e * (1.0f - pi / 4.0f);
  const PrimitiveCase cases[] = {
      {"box", primitives::box(), 1.0f, 1e-5f, {0.5f, 0.5f, 0.5f}},
      {"sphere", primitives::sphere(48, 32), pi / 6.0f, 0.01f, {0.5f, 0.5f, 0.5f}},
      {"cylinder", primitives::cylinder(64), pi / 4.0f, 0.01f, {0.5f, 0.5f, 0.5f}},
      {"capsule", primitives::capsule(2.0f, 64, 16), pi * 0.25f + pi / 6.0f, 0.01f, {0.5f, 1.0f, 0.5f}},
      {"plane", primitives::plane(3), 0.0f, 1e-6f, {0.5f, 0.0f, 0.5f}},
      {"roundedBox", primitives::roundedBox(glm::vec3(1.0f), r, 8), roundedBox, 0.01f, {0.5f, 0.5f, 0.5f}},
      {"roundedCylinder", primitives::roundedCylinder(e, 64, 8), roundedCylinder, 0.01f, {0.5f, 0.5f, 0.5f}},
  };
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& m = c.mesh;
    EXPECT_EQ(m.validate(), "");
    ASSERT_GT(m.triangleCount(), 0u);
    for (const glm::vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    // Every triangle faces the way its vertex normals point.
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const uint32_t a = m.indices[i], b = m.indices[i + 1], cc = m.indices[i + 2];
      const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[cc] - m.positions[a]);
      const glm::vec3 avg = m.normals[a] + m.normals[b] + m.normals[cc];
      ASSERT_GT(glm::dot(face, avg), 0.0f) << "triangle " << i / 3;
    }
    const Bounds b = m.bounds();
    EXPECT_NEAR(b.max.x, c.halfExtent.x, 1e-4f);
    EXPECT_NEAR(b.max.y, c.halfExtent.y, 1e-4f);
    EXPECT_NEAR(b.min.z, -c.halfExtent.z, 1e-4f);
    // A closed, outward-wound surface encloses its volume; holes or flipped faces change it.
    EXPECT_NEAR(enclosedVolume(m), c.volume, std::max(c.volume * c.tolerance, 1e-6f));
  }
}

TEST(Primitives, BoxLayoutSphereRadiusAndSharedCache) {
  const Mesh box = primitives::box({2.0f, 1.0f, 4.0f});
  EXPECT_EQ(box.vertexCount(), 24u);
  EXPECT_EQ(box.indices.size(), 36u);
  EXPECT_EQ(box.bounds().max, glm::vec3(1.0f, 0.5f, 2.0f));
  const Mesh sphere = primitives::sphere();
  for (const glm::vec3& p : sphere.positions) EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);
  EXPECT_EQ(primitives::shared("box"), primitives::shared("box"));
  EXPECT_EQ(primitives::shared("box")->vertexCount(), 24u);
  EXPECT_EQ(primitives::shared("teapot"), nullptr);
}

TEST(Material, InstancesArePerRenderer) {
  Engine engine({.fixedDeltaTime = true});
  auto coal = std::make_shared<Material>("coal");
  coal->setVector("FireAmount", {0.0f, 0.0f, 0.0f, 0.0f});
  auto& a = engine.world().createObject("A").addComponent<MeshRenderer>();
  auto& b = engine.world().createObject("B").addComponent<MeshRenderer>();
  a.setSharedMaterial(coal);
  b.setSharedMaterial(coal);
  a.material().setVector("FireAmount", {0.18f, 0.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(a.material().getVector("FireAmount").x, 0.18f);
  EXPECT_FLOAT_EQ(b.material().getVector("FireAmount").x, 0.0f);
  EXPECT_FLOAT_EQ(coal->getVector("FireAmount").x, 0.0f);
  EXPECT_EQ(a.material().source(), coal);
  EXPECT_EQ(a.material().shader(), "coal");
  // A kept instance stays this renderer's: later writes through the renderer reach it.
  std::shared_ptr<Material> kept = a.materials()[0];
  a.setVector("FireAmount", {0.1f, 0.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(kept->getVector("FireAmount").x, 0.1f);

  // Several slots: the convenience setters write every slot, material() is the first.
  auto grill = std::make_shared<Material>("food");
  auto& food = engine.world().createObject("Food").addComponent<MeshRenderer>();
  food.setSharedMaterials({grill, grill});
  ASSERT_EQ(food.materials().size(), 2u);
  EXPECT_NE(food.materials()[0], food.materials()[1]);
  food.setFloat("_CookAmount", 0.4f);
  food.material().setFloat("BurnAmount", 0.3f);
  EXPECT_FLOAT_EQ(food.materials()[1]->getFloat("_CookAmount"), 0.4f);
  EXPECT_FALSE(food.materials()[1]->hasFloat("BurnAmount"));
  EXPECT_FLOAT_EQ(food.materials()[1]->getFloat("BurnAmount", -1.0f), -1.0f);
  EXPECT_FALSE(grill->hasFloat("_CookAmount"));
}

TEST(Material, ReadsJsonAndReportsEveryFault) {
  std::vector<std::string> faults;
  auto m = Material::fromJson(
      nlohmann::json::parse(R"({"shader": "coal", "color": [1, 0.5, 0], "vectors": {"FireAmount": [0.1, 0, 0]},
                                "floats": {"BurnAmount": 0.2}})"),
      "materials/coal.json", faults);
  ASSERT_TRUE(m) << (faults.empty() ? "" : faults[0]);
  EXPECT_EQ(m->color(), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(m->getVector("FireAmount"), glm::vec4(0.1f, 0.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(m->getFloat("BurnAmount"), 0.2f);
  auto bad = Material::fromJson(nlohmann::json::parse(R"({"shader": 3, "floats": {"a": "x"}, "colour": [1,1,1]})"),
                                "materials/bad.json", faults);
  EXPECT_EQ(bad, nullptr);
  EXPECT_EQ(faults.size(), 3u);
  for (const std::string& f : faults) EXPECT_EQ(f.rfind("materials/bad.json: ", 0), 0u) << f;
}

namespace {
/// A quad whose blend shape 0 lifts every vertex by 1 at a full weight of 180.
std::shared_ptr<const Mesh> liftingQuad() {
  Mesh m = primitives::plane(1);
  BlendShape open{"open", std::vector<glm::vec3>(m.vertexCount(), {0.0f, 1.0f, 0.0f}), {}, 180.0f};
  m.blendShapes.push_back(open);
  return std::make_shared<const Mesh>(std::move(m));
}
}  // namespace

TEST(SkinnedMeshRenderer, BlendShapeWeightsRoundTripAndDeform) {
  Engine engine({.fixedDeltaTime = true});
  auto& backend = static_cast<NullBackend&>(
      engine.addModule(std::make_unique<RenderModule>(std::make_unique<NullBackend>())).backend());
  engine.world().createObject("Cam").addComponent<Camera>();
  auto& pouch = engine.world().createObject("Pouch").addComponent<SkinnedMeshRenderer>();
  pouch.setMesh(liftingQuad());
  EXPECT_FLOAT_EQ(pouch.blendShapeWeight(0), 0.0f);
  pouch.setBlendShapeWeight(0, 90.0f);
  EXPECT_FLOAT_EQ(pouch.blendShapeWeight(0), 90.0f);
  engine.tick();
  EXPECT_EQ(backend.stats().blendedDraws, 1u);
  EXPECT_NEAR(backend.stats().lastBlendedBounds.max.y, 0.5f, 1e-6f);  // half of the full lift
  pouch.setBlendShapeWeight(0, 180.0f);
  engine.tick();
  EXPECT_NEAR(backend.stats().lastBlendedBounds.max.y, 1.0f, 1e-6f);

  ScopedCapture errors(LogChannel::Error);
  pouch.setBlendShapeWeight(1, 5.0f);
  pouch.setBlendShapeWeight(1, 6.0f);
  pouch.setBlendShapeWeight(-1, 5.0f);
  EXPECT_EQ(errors.lines().size(), 2u);  // once per bad index
  EXPECT_FLOAT_EQ(pouch.blendShapeWeight(1), 0.0f);
  EXPECT_FLOAT_EQ(pouch.blendShapeWeight(0), 180.0f);
}

TEST(RenderModule, GathersActiveRenderersLightsAndTheMainCamera) {
  Engine engine({.fixedDeltaTime = true});
  auto& module = engine.addModule(std::make_unique<RenderModule>(std::make_unique<NullBackend>()));
  auto& backend = static_cast<NullBackend&>(module.backend());
  engine.tick();
  EXPECT_EQ(backend.stats().framesWithoutCamera, 1u);

  GameObject& camA = engine.world().createObject("CamA");
  camA.addComponent<Camera>();
  camA.transform().setPosition({0, 0, -10});
  GameObject& camB = engine.world().createObject("CamB");
  camB.addComponent<Camera>();
  camB.transform().setPosition({0, 5, 0});
  auto& lamp = engine.world().createObject("Sun").addComponent<Light>();
  lamp.intensity = 2.0f;

  GameObject& food = engine.world().createObject("Food");
  food.transform().setPosition({1, 2, 3});
  auto& renderer = food.addComponent<MeshRenderer>();
  renderer.setMesh(primitives::shared("box"));
  renderer.setSharedMaterials({std::make_shared<Material>(), std::make_shared<Material>()});
  GameObject& hidden = engine.world().createObject("Hidden");
  hidden.addComponent<MeshRenderer>().setMesh(primitives::shared("sphere"));
  hidden.setActive(false);
  engine.world().createObject("NoMesh").addComponent<MeshRenderer>();

  const RenderFrame& frame = module.gather();
  ASSERT_TRUE(frame.camera);
  EXPECT_EQ(frame.camera->position, glm::vec3(0, 0, -10));
  ASSERT_EQ(frame.draws.size(), 2u);  // one per material slot of the one active renderer with a mesh
  EXPECT_EQ(frame.draws[0].material, renderer.materials()[0].get());
  EXPECT_EQ(frame.draws[1].material, renderer.materials()[1].get());
  EXPECT_EQ(glm::vec3(frame.draws[0].world[3]), glm::vec3(1, 2, 3));
  ASSERT_EQ(frame.lights.size(), 1u);
  EXPECT_EQ(frame.lights[0].color, glm::vec3(2.0f));

  camA.setActive(false);  // the next camera takes over
  EXPECT_EQ(module.gather().camera->position, glm::vec3(0, 5, 0));
  engine.tick();
  EXPECT_EQ(backend.stats().draws, 2u);
  EXPECT_EQ(backend.stats().triangles, 24u);
  EXPECT_EQ(backend.stats().framesWithoutCamera, 1u);
}

TEST(RenderModule, ABackendThatDrawsNothingGetsNoFrameAndThePaintersDoNotRun) {
  Engine engine({.fixedDeltaTime = true});
  auto& module = engine.addModule(std::make_unique<RenderModule>(std::make_unique<NullBackend>(false)));
  int painted = 0;
  module.addOverlayPainter([&painted](std::vector<OverlayItem>&) { ++painted; });
  engine.world().createObject("Cam").addComponent<Camera>();
  engine.world().createObject("Box").addComponent<MeshRenderer>().setMesh(primitives::shared("box"));
  engine.tick();
  engine.tick();
  EXPECT_EQ(painted, 0);
  EXPECT_EQ(static_cast<NullBackend&>(module.backend()).stats().frames, 0u);
  EXPECT_EQ(module.gather().draws.size(), 1u);  // asked for, a frame is still gathered
  EXPECT_EQ(painted, 1);
}
