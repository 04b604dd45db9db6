#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <stb_image.h>

#include "tests/engine/gl_scene.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using ember::test::GlScene;
using ember::test::luminance;
using ember::test::meanColor;

namespace {

const glm::vec4 kSky{0.3f, 0.5f, 0.8f, 1.0f};

/// A red unit box on a grey 10 x 10 plane, lit from the left, above and in front, so that
/// its shadow covers the ground point (1, 0, 0.25) and the front face gets some light.
void boxOnPlane(GlScene& s) {
  s.camera({0.0f, 3.0f, -6.0f}, {0.0f, 0.3f, 0.0f}, kSky);
  s.keyLight(glm::normalize(glm::vec3(1.0f, -1.0f, 0.5f)), {1.0f, 0.92f, 0.8f});
  s.shape("plane", {0.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 10.0f}, "lit", {0.6f, 0.6f, 0.6f, 1.0f});
  s.shape("box", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), "lit", {0.9f, 0.1f, 0.1f, 1.0f});
}

}  // namespace

TEST(GlRender, BoxOnPlaneIsRedCastsAShadowAndLeavesTheSkyClear) {
  GlScene s(160, 240);
  EMBER_REQUIRE_GL(s);
  boxOnPlane(s);
  const PixelImage image = s.frame();
  ASSERT_EQ(image.width, 160);
  ASSERT_EQ(image.height, 240);

  const glm::vec3 box = meanColor(image, s.onScreen({0.0f, 0.5f, -0.5f}));
  EXPECT_GT(box.x, 0.4f);
  EXPECT_GT(box.x, 3.0f * box.y);
  EXPECT_GT(box.x, 3.0f * box.z);

  const glm::vec3 shadow = meanColor(image, s.onScreen({1.0f, 0.0f, 0.25f}), 1);
  const glm::vec3 lit = meanColor(image, s.onScreen({-1.5f, 0.0f, -0.25f}), 1);
  EXPECT_LT(luminance(shadow), 0.7f * luminance(lit)) << "shadow " << luminance(shadow) << " lit " << luminance(lit);
  // Both are the grey plane: neither is tinted towards the box.
  EXPECT_NEAR(shadow.x, shadow.z, 0.12f);

  const glm::vec3 corner = meanColor(image, {2, image.height - 3}, 1);
  EXPECT_NEAR(corner.x, kSky.x, 0.02f);
  EXPECT_NEAR(corner.y, kSky.y, 0.02f);
  EXPECT_NEAR(corner.z, kSky.z, 0.02f);
}

TEST(GlRender, FoodCooksAndCoalGlowsByTheirParameters) {
  GlScene s(240, 160);
  EMBER_REQUIRE_GL(s);
  s.camera({0.0f, 6.0f, -0.01f}, {0.0f, 0.0f, 0.0f}, kSky);
  s.keyLight(glm::normalize(glm::vec3(0.2f, -1.0f, 0.3f)), {1.0f, 0.95f, 0.9f});
  const glm::vec3 at[4] = {{-2.4f, 0, 0}, {-0.8f, 0, 0}, {0.8f, 0, 0}, {2.4f, 0, 0}};
  const glm::vec4 pink{0.9f, 0.55f, 0.55f, 1.0f};
  const auto food = [&](const glm::vec3& where, float cook) {
    MeshRenderer& r = s.shape("box", where, {1.2f, 0.3f, 1.2f}, "food", pink);
    r.setVector("rawColor", pink);
    r.setVector("rareColor", {0.7f, 0.3f, 0.25f, 1.0f});
    r.setVector("mediumColor", {0.65f, 0.42f, 0.3f, 1.0f});
    r.setVector("wellDoneColor", {0.45f, 0.25f, 0.12f, 1.0f});
    r.setFloat("_RareFrom", 0.1f);
    r.setFloat("_MediumFrom", 0.34f);
    r.setFloat("_WellDoneAbove", 0.66f);
    r.setFloat("_CookAmount", cook);
  };
  food(at[0], 0.0f);
  food(at[1], 1.0f);
  s.shape("sphere", at[2], glm::vec3(1.0f), "coal", glm::vec4(1.0f)).setVector("FireAmount", {0.0f, 0, 0, 0});
  s.shape("sphere", at[3], glm::vec3(1.0f), "coal", glm::vec4(1.0f)).setVector("FireAmount", {0.18f, 0, 0, 0});
  const PixelImage image = s.frame();

  glm::vec3 seen[4];
  for (int i = 0; i < 4; ++i) seen[i] = meanColor(image, s.onScreen(at[i] + glm::vec3(0, 0.5f, 0)), 3);
  // Raw keeps its pink; cooked is a darker brown, with red well above blue.
  EXPECT_GT(glm::length(seen[0] - seen[1]), 0.15f);
  EXPECT_LT(luminance(seen[1]), luminance(seen[0]));
  EXPECT_GT(seen[1].x, seen[1].z + 0.15f);
  // The burning coal is brighter than the cold one and orange: red over green over blue.
  EXPECT_GT(luminance(seen[3]), luminance(seen[2]) + 0.1f);
  EXPECT_GT(seen[3].x - seen[3].z, seen[2].x - seen[2].z + 0.3f);
  EXPECT_GT(seen[3].x, seen[3].y);
  EXPECT_GT(seen[3].y, seen[3].z);
}

TEST(GlRender, ScreenshotWritesTheLastFrameAsPng) {
  GlScene s(96, 128);
  EMBER_REQUIRE_GL(s);
  test::TempDir dir;
  const std::string path = (dir.path() / "shot.png").string();
  {
    ScopedCapture errors(LogChannel::Error);
    EXPECT_FALSE(s.gl().screenshot(path));
    EXPECT_EQ(errors.lines().size(), 1u);
  }
  boxOnPlane(s);
  const PixelImage image = s.frame();
  ASSERT_TRUE(s.gl().screenshot(path));
  int w = 0, h = 0, channels = 0;
  unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 96);
  EXPECT_EQ(h, 128);
  // Same bytes, top row first, as the frame read back.
  EXPECT_TRUE(std::equal(image.rgba.begin(), image.rgba.end(), png));
  // The sky is at the top of the file.
  EXPECT_NEAR(png[0], kSky.x * 255.0f, 6.0f);
  EXPECT_NEAR(png[2], kSky.z * 255.0f, 6.0f);
  stbi_image_free(png);
}

TEST(GlRender, BlendShapeWeightsDeformTheDrawnMeshAndBackAgain) {
  GlScene s(120, 160);
  EMBER_REQUIRE_GL(s);
  s.camera({0.0f, 0.5f, -5.0f}, {0.0f, 0.5f, 0.0f}, kSky);
  s.keyLight(glm::normalize(glm::vec3(0.3f, -0.5f, 1.0f)), glm::vec3(1.0f));
  // A box whose top face rises by one unit at full weight.
  auto mesh = std::make_shared<Mesh>(primitives::box());
  BlendShape grow{"grow", {}, {}, 100.0f};
  for (const glm::vec3& p : mesh->positions) grow.positionDeltas.push_back(p.y > 0.0f ? glm::vec3(0, 1, 0) : glm::vec3(0));
  mesh->blendShapes.push_back(grow);
  SkinnedMeshRenderer* skinned = nullptr;
  s.object("Pouch", [&](GameObject& o) {
    skinned = &o.addComponent<SkinnedMeshRenderer>();
    skinned->setMesh(mesh);
    auto material = std::make_shared<Material>("lit");
    material->setColor({0.9f, 0.1f, 0.1f, 1.0f});
    skinned->setSharedMaterial(material);
  });
  const glm::ivec2 above = s.onScreen({0.0f, 1.0f, -0.5f});
  const auto red = [&](const PixelImage& image) {
    const glm::vec3 c = meanColor(image, above, 1);
    return c.x > 2.0f * c.z;
  };
  EXPECT_FALSE(red(s.frame()));
  skinned->setBlendShapeWeight(0, 100.0f);
  EXPECT_TRUE(red(s.frame()));
  EXPECT_EQ(s.gl().meshCache().blendedCount(), 1u);
  skinned->setBlendShapeWeight(0, 0.0f);
  EXPECT_FALSE(red(s.frame()));
}

TEST(GlRender, TransparentMeshesBlendOverOpaqueOnesWhateverTheirOrder) {
  GlScene s(120, 160);
  EMBER_REQUIRE_GL(s);
  s.camera({0.0f, 0.5f, -5.0f}, {0.0f, 0.5f, 0.0f}, kSky);
  s.keyLight(glm::normalize(glm::vec3(0.0f, -0.5f, 1.0f)), glm::vec3(1.0f));
  // The glass is made first, nearer the camera than the red box behind it.
  s.shape("box", {0.0f, 0.5f, -1.5f}, {1.0f, 1.0f, 0.1f}, "transparent", {0.1f, 0.2f, 1.0f, 0.5f});
  s.shape("box", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), "lit", {0.9f, 0.1f, 0.1f, 1.0f});
  const glm::vec3 c = meanColor(s.frame(), s.onScreen({0.0f, 0.5f, -1.6f}), 1);
  EXPECT_GT(c.x, 0.25f);
  EXPECT_GT(c.z, 0.25f);
}

TEST(GlRender, FireParticlesAddLightAndSmokeCoversWhatIsBehind) {
  GlScene s(64, 64);
  EMBER_REQUIRE_GL(s);
  struct Case {
    const char* shader;
    glm::vec4 color;
    float luminanceChange;  ///< sign: brighter or darker at the centre
  };
  const Case cases[] = {{"fire", {1.0f, 0.5f, 0.1f, 1.0f}, +1.0f}, {"smoke", {0.05f, 0.05f, 0.05f, 1.0f}, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shader);
    RenderFrame frame;
    frame.screenSize = {64, 64};
    CameraView view;
    view.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));  // at the origin, looking along +z
    view.projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
    view.clearColor = {0.5f, 0.5f, 0.5f, 1.0f};
    frame.camera = view;
    s.gl().drawFrame(frame);
    const float before = luminance(meanColor(s.gl().readPixels(), {32, 32}));
    Material material(c.shader);
    const Particle particles[] = {{{0, 0, 3}, {}, c.color, 1.0f, 0.5f, 2.0f}, {{0.1f, 0, 3.2f}, {}, c.color, 1.0f, 0.5f, 2.0f}};
    frame.particles.push_back({&material, particles, nullptr});
    s.gl().drawFrame(frame);
    const float after = luminance(meanColor(s.gl().readPixels(), {32, 32}));
    EXPECT_GT((after - before) * c.luminanceChange, 0.15f) << before << " -> " << after;
    // The edge of a soft particle lets the background through.
    EXPECT_NEAR(luminance(meanColor(s.gl().readPixels(), {2, 2}, 1)), before, 0.02f);
  }
}

TEST(GlRender, CullingDropsWhatCannotShowAndKeepsShadowsCastIntoView) {
  GlScene s(160, 240);
  EMBER_REQUIRE_GL(s);
  boxOnPlane(s);
  // A tower left of the view whose shadow falls on the ground in view; one right of it whose
  // shadow falls away from the view; a box far away that neither shows nor casts anything.
  s.shape("box", {-4.5f, 1.5f, 0.0f}, {1.0f, 3.0f, 1.0f}, "lit", {0.2f, 0.8f, 0.2f, 1.0f});
  s.shape("box", {4.5f, 1.5f, 0.0f}, {1.0f, 3.0f, 1.0f}, "lit", {0.2f, 0.8f, 0.2f, 1.0f});
  s.shape("box", {200.0f, 0.5f, 0.0f}, glm::vec3(1.0f), "lit", {0.2f, 0.2f, 0.8f, 1.0f});
  const PixelImage culled = s.frame();
  const GlBackend::Stats seen = s.gl().stats();
  s.gl().setCulling(false);
  const PixelImage all = s.frame();
  const GlBackend::Stats everything = s.gl().stats();

  EXPECT_EQ(seen.draws, 2u);  // the plane and the red box
  EXPECT_EQ(seen.indices, 6u + 36u);
  EXPECT_EQ(seen.shadowDraws, 3u);  // and the left tower
  EXPECT_EQ(everything.draws, 5u);
  EXPECT_EQ(everything.shadowDraws, 5u);
  EXPECT_EQ(everything.shadowIndices, 6u + 4u * 36u);
  EXPECT_TRUE(culled.rgba == all.rgba) << "culling changed what is seen";

  const glm::vec3 towerShadow = meanColor(culled, s.onScreen({-1.8f, 0.0f, 1.0f}), 1);
  const glm::vec3 lit = meanColor(culled, s.onScreen({-1.5f, 0.0f, -0.25f}), 1);
  EXPECT_LT(luminance(towerShadow), 0.7f * luminance(lit));
}

TEST(GlRender, ABlendShapeThatBringsAMeshIntoViewGetsItDrawn) {
  GlScene s(120, 160);
  EMBER_REQUIRE_GL(s);
  s.camera({0.0f, 0.5f, -5.0f}, {0.0f, 0.5f, 0.0f}, kSky);
  s.keyLight(glm::normalize(glm::vec3(0.3f, -0.5f, 1.0f)), glm::vec3(1.0f));
  // A box far below the view that its shape lifts to the middle of it.
  auto mesh = std::make_shared<Mesh>(primitives::box());
  mesh->blendShapes.push_back({"lift", std::vector<glm::vec3>(mesh->vertexCount(), {0.0f, 8.0f, 0.0f}), {}, 100.0f});
  SkinnedMeshRenderer* skinned = nullptr;
  s.object("Lifted", [&](GameObject& o) {
    o.transform().setPosition({0.0f, -8.0f, 0.0f});
    skinned = &o.addComponent<SkinnedMeshRenderer>();
    skinned->setMesh(mesh);
    auto material = std::make_shared<Material>("lit");
    material->setColor({0.9f, 0.1f, 0.1f, 1.0f});
    skinned->setSharedMaterial(material);
  });
  const glm::ivec2 middle = s.onScreen({0.0f, 0.0f, -0.5f});
  const auto red = [&](const PixelImage& image) {
    const glm::vec3 c = meanColor(image, middle, 1);
    return c.x > 2.0f * c.z;
  };
  EXPECT_FALSE(red(s.frame()));
  EXPECT_EQ(s.gl().stats().draws, 0u);
  skinned->setBlendShapeWeight(0, 100.0f);
  EXPECT_TRUE(red(s.frame()));
  EXPECT_EQ(s.gl().stats().draws, 1u);
  skinned->setBlendShapeWeight(0, 0.0f);
  EXPECT_FALSE(red(s.frame()));
  EXPECT_EQ(s.gl().stats().draws, 0u);
}
