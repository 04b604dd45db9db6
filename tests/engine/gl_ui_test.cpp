#include <gtest/gtest.h>

#include <climits>

#include <stb_image_write.h>

#include "tests/engine/gl_scene.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using ember::test::GlScene;

namespace {

struct Canvased {
  Canvas* canvas;
  GameObject* root;
};

Canvased screenCanvas(GlScene& s) {
  Canvased c{};
  c.root = &s.object("Canvas", [&](GameObject& o) { c.canvas = &o.addComponent<Canvas>(); });
  return c;
}

UiRect& placeRect(GameObject& o, const glm::vec2& position, const glm::vec2& size) {
  auto& r = o.addComponent<UiRect>();
  r.anchorMin = r.anchorMax = r.pivot = {0.0f, 0.0f};
  r.anchoredPosition = position;
  r.size = size;
  return r;
}

/// The box around the pixels whose green channel exceeds `threshold`.
struct PixelBox {
  glm::ivec2 min{INT_MAX}, max{INT_MIN};
  bool empty() const { return min.x > max.x; }
};
PixelBox brightBox(const PixelImage& image, int channel, int threshold) {
  PixelBox b;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y)[channel] > threshold) {
        b.min = glm::min(b.min, glm::ivec2(x, y));
        b.max = glm::max(b.max, glm::ivec2(x, y));
      }
  return b;
}

/// A PNG of `w` x `h` pixels, `pixel(x, y)` each (rows top first, as files store them).
template <class Pixel>
bool writeSprite(const std::filesystem::path& file, int w, int h, Pixel pixel) {
  std::filesystem::create_directories(file.parent_path());
  std::vector<unsigned char> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const glm::u8vec4 c = pixel(x, y);
      rgba.insert(rgba.end(), {c.x, c.y, c.z, c.w});
    }
  return stbi_write_png(file.string().c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

}  // namespace

TEST(GlUi, ScreenSpaceImageFillsItsRectAtEveryWindowSize) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{540, 960}, Case{300, 720}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    GlScene s(c.width, c.height);
    EMBER_REQUIRE_GL(s);
    Canvased ui = screenCanvas(s);
    UiRect* rect = nullptr;
    s.object("Panel", [&](GameObject& o) {
      rect = &placeRect(o, {100.0f, 200.0f}, {300.0f, 400.0f});
      o.addComponent<Image>().color = {0.0f, 1.0f, 0.0f, 1.0f};
    }, &ui.root->transform());
    const PixelImage image = s.frame();
    // Canvas units to pixels by the canvas scale: 0.5 at the reference's shape.
    const float scale = ui.canvas->scaleFactor(static_cast<float>(c.width), static_cast<float>(c.height));
    if (c.width == 540) {
      EXPECT_FLOAT_EQ(scale, 0.5f);
    }
    const glm::vec2 min = glm::vec2(100.0f, 200.0f) * scale, max = glm::vec2(400.0f, 600.0f) * scale;
    const PixelBox green = brightBox(image, 1, 128);
    ASSERT_FALSE(green.empty());
    EXPECT_NEAR(green.min.x, min.x, 1.0f);
    EXPECT_NEAR(green.min.y, min.y, 1.0f);
    EXPECT_NEAR(green.max.x + 1, max.x, 1.0f);
    EXPECT_NEAR(green.max.y + 1, max.y, 1.0f);
    EXPECT_EQ(image.at(static_cast<int>((min.x + max.x) / 2), static_cast<int>((min.y + max.y) / 2)),
              glm::u8vec4(0, 255, 0, 255));
    // No camera: the rest is the black clear.
    EXPECT_EQ(image.at(static_cast<int>(min.x) - 3, static_cast<int>(min.y) + 5), glm::u8vec4(0, 0, 0, 255));
  }
}

TEST(GlUi, TextIsDrawnInsideItsRectAlignedAndAtItsSize) {
  GlScene s(540, 960);
  EMBER_REQUIRE_GL(s);
  Canvased ui = screenCanvas(s);
  Text* text = nullptr;
  s.object("Label", [&](GameObject& o) {
    placeRect(o, {140.0f, 800.0f}, {800.0f, 300.0f});
    text = &o.addComponent<Text>();
    text->text = "EMBER";
    text->fontSize = 120.0f;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
  }, &ui.root->transform());
  // Rect in pixels (scale 0.5): x 70..470, y 400..550.
  const glm::vec2 rectMin{70.0f, 400.0f}, rectMax{470.0f, 550.0f};
  struct Case {
    TextAlignment alignment;
    glm::vec2 fraction;  ///< where in the rect the ink sits, 0 left / bottom .. 1 right / top
  };
  const Case cases[] = {{TextAlignment::MiddleCenter, {0.5f, 0.5f}},
                        {TextAlignment::UpperLeft, {0.0f, 1.0f}},
                        {TextAlignment::LowerRight, {1.0f, 0.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    text->alignment = c.alignment;
    const PixelImage image = s.frame();
    const PixelBox ink = brightBox(image, 0, 100);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.min.x, rectMin.x);
    EXPECT_LE(ink.max.x, rectMax.x);
    EXPECT_GE(ink.min.y, rectMin.y);
    EXPECT_LE(ink.max.y, rectMax.y);
    // The font size is the em: capitals of a 60-pixel em stand about 44 pixels tall.
    EXPECT_NEAR(ink.max.y - ink.min.y, 44, 3);
    // Side bearings keep ink a few pixels off the edges; ascent and descent keep capitals
    // up to about 14 pixels off the top and the bottom.
    const glm::vec2 inkAt = glm::vec2(ink.min) + glm::vec2(ink.max - ink.min) * c.fraction;
    const glm::vec2 rectAt = rectMin + (rectMax - rectMin) * c.fraction;
    EXPECT_NEAR(inkAt.x, rectAt.x, 6.0f);
    EXPECT_NEAR(inkAt.y, rectAt.y, 16.0f);
  }
}

TEST(GlUi, SliderFillsFromTheLeftByItsValue) {
  GlScene s(540, 960);
  EMBER_REQUIRE_GL(s);
  Canvased ui = screenCanvas(s);
  Slider* slider = nullptr;
  s.object("Bar", [&](GameObject& o) {
    placeRect(o, {100.0f, 100.0f}, {800.0f, 100.0f});
    slider = &o.addComponent<Slider>();
    slider->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    slider->fillColor = {1.0f, 0.0f, 0.0f, 1.0f};
    slider->setValue(0.25f);
  }, &ui.root->transform());
  const PixelImage image = s.frame();
  // Pixels: x 50..450, y 50..100; the fill ends a quarter along, at x 150.
  const PixelBox fill = brightBox(image, 0, 128), back = brightBox(image, 2, 128);
  EXPECT_NEAR(fill.min.x, 50, 1);
  EXPECT_NEAR(fill.max.x + 1, 150, 1);
  EXPECT_NEAR(back.max.x + 1, 450, 1);
  EXPECT_EQ(image.at(300, 75), glm::u8vec4(0, 0, 255, 255));
}

TEST(GlUi, SpritesAreDrawnUprightAndAMissingOneIsAPlainTintedQuad) {
  GlScene s(540, 960);
  EMBER_REQUIRE_GL(s);
  // A 16 x 16 picture in quarters: red top-left, green top-right, blue bottom-left, white
  // bottom-right (rows top first, as files store them).
  test::TempDir dir;
  ASSERT_TRUE(writeSprite(dir.path() / "textures/quarters.png", 16, 16, [](int x, int y) {
    return y < 8 ? (x < 8 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 255, 0, 255))
                 : (x < 8 ? glm::u8vec4(0, 0, 255, 255) : glm::u8vec4(255, 255, 255, 255));
  }));
  // Shaders and the font are loaded by now; sprites load from the folder on first use.
  s.assets().setRoot(dir.path());

  Canvased ui = screenCanvas(s);
  s.object("Picture", [&](GameObject& o) {
    placeRect(o, {100.0f, 100.0f}, {400.0f, 400.0f});  // pixels 50..250
    o.addComponent<Image>().sprite = "textures/quarters.png";
  }, &ui.root->transform());
  s.object("Missing", [&](GameObject& o) {
    placeRect(o, {600.0f, 100.0f}, {200.0f, 200.0f});  // pixels 300..400, 50..150
    auto& image = o.addComponent<Image>();
    image.sprite = "textures/none.png";
    image.color = {1.0f, 1.0f, 0.0f, 1.0f};
  }, &ui.root->transform());
  ScopedCapture errors(LogChannel::Error);
  const PixelImage image = s.frame();
  EXPECT_EQ(image.at(100, 200), glm::u8vec4(255, 0, 0, 255));    // top-left
  EXPECT_EQ(image.at(200, 200), glm::u8vec4(0, 255, 0, 255));    // top-right
  EXPECT_EQ(image.at(100, 100), glm::u8vec4(0, 0, 255, 255));    // bottom-left
  EXPECT_EQ(image.at(200, 100), glm::u8vec4(255, 255, 255, 255));  // bottom-right
  EXPECT_EQ(image.at(350, 100), glm::u8vec4(255, 255, 0, 255));
  s.frame();
  ASSERT_EQ(errors.lines().size(), 1u);
  EXPECT_NE(errors.lines()[0].find("textures/none.png"), std::string::npos) << errors.lines()[0];
}

TEST(GlUi, ASpriteDrawnSmallIsTheMeanOfItsPixelsAtEverySize) {
  GlScene s(540, 960);
  EMBER_REQUIRE_GL(s);
  // Black and white pixels in a checkerboard, 18 x 12 so that halving meets odd sizes: drawn
  // small, only complete mipmaps give its mean grey (an incomplete chain draws black).
  test::TempDir dir;
  ASSERT_TRUE(writeSprite(dir.path() / "textures/checker.png", 18, 12, [](int x, int y) {
    const unsigned char v = (x + y) % 2 ? 255 : 0;
    return glm::u8vec4(v, v, v, 255);
  }));
  s.assets().setRoot(dir.path());
  Canvased ui = screenCanvas(s);
  for (const float size : {12.0f, 6.0f, 2.0f}) {  // 6, 3 and 1 pixels
    s.object("Checker", [&](GameObject& o) {
      placeRect(o, {100.0f + 40.0f * size, 100.0f}, {size, size});
      o.addComponent<Image>().sprite = "textures/checker.png";
    }, &ui.root->transform());
  }
  const PixelImage image = s.frame();
  for (const float size : {12.0f, 6.0f, 2.0f}) {
    SCOPED_TRACE(size);
    const glm::u8vec4 centre = image.at(static_cast<int>((100.0f + 40.0f * size) / 2), 50);
    EXPECT_NEAR(centre.x, 128, 24);
    EXPECT_EQ(centre.x, centre.y);
    EXPECT_EQ(centre.y, centre.z);
  }
}

TEST(GlUi, TheFontAtlasBakesASizeWhenItIsFirstAskedForAndOnlyThen) {
  GlScene s(540, 960);
  EMBER_REQUIRE_GL(s);
  EXPECT_EQ(s.gl().overlay().bakes(), 0) << "nothing is baked before the first frame";
  s.frame();
  EXPECT_EQ(s.gl().overlay().bakes(), 0) << "a frame without UI bakes nothing";
  Canvased ui = screenCanvas(s);
  Text* text = nullptr;
  s.object("Label", [&](GameObject& o) {
    placeRect(o, {100.0f, 800.0f}, {800.0f, 300.0f});
    text = &o.addComponent<Text>();
    text->text = "EMBER";
    text->fontSize = 40.0f;
  }, &ui.root->transform());
  s.frame();
  ASSERT_EQ(s.gl().overlay().bakes(), 1);
  const std::vector<int> first = s.gl().overlay().bakedSizes();
  s.frame();
  EXPECT_EQ(s.gl().overlay().bakes(), 1) << "a size already baked is not baked again";
  text->fontSize = 120.0f;
  s.frame();
  EXPECT_EQ(s.gl().overlay().bakes(), 2);
  EXPECT_EQ(s.gl().overlay().bakedSizes().size(), first.size() + 1);
  text->fontSize = 40.0f;
  s.frame();
  EXPECT_EQ(s.gl().overlay().bakes(), 2);
}

// Past 65536 vertices ImGui's 16-bit indices count from an offset in the vertex buffer: five
// bands of 3400 glyphs each (68,000 vertices in all) are each drawn where they stand.
TEST(GlUi, AnOverlayOfMoreVerticesThan16BitIndicesReachIsDrawnWhole) {
  GlScene s(540, 960);
  EMBER_REQUIRE_GL(s);
  Canvased ui = screenCanvas(s);
  constexpr int kBands = 5;
  constexpr float kBand = 1920.0f / kBands;  // canvas units, twice the pixels
  for (int i = 0; i < kBands; ++i)
    s.object("Band" + std::to_string(i), [&](GameObject& o) {
      placeRect(o, {0.0f, 1920.0f - kBand * static_cast<float>(i + 1)}, {1080.0f, kBand});
      Text& text = o.addComponent<Text>();
      text.text = std::string(3400, 'x');
      text.fontSize = 12.0f;
      text.alignment = TextAlignment::UpperLeft;
      text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    }, &ui.root->transform());
  const PixelImage image = s.frame();
  const int bandPixels = image.height / kBands;
  int inked[kBands] = {};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y).x > 100) ++inked[(image.height - 1 - y) / bandPixels];
  ASSERT_GT(inked[0], 5000);
  for (int i = 1; i < kBands; ++i) EXPECT_NEAR(inked[i], inked[0], inked[0] / 10) << "band " << i;
}
