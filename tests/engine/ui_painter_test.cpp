#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "engine/render/camera.h"
#include "engine/render/null_backend.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui.h"

using namespace ember;

namespace {

struct Bench {
  Engine engine{{.fixedDeltaTime = true}};
  World& world = engine.world();

  GameObject& canvas(const std::string& name, CanvasRenderMode mode, int sortOrder, Transform* parent = nullptr) {
    world.beginBuild();
    GameObject& o = world.createObject(name, parent);
    auto& c = o.addComponent<Canvas>();
    c.renderMode = mode;
    c.sortOrder = sortOrder;
    if (mode == CanvasRenderMode::WorldSpace) o.addComponent<UiRect>().size = {2.0f, 1.0f};
    world.endBuild();
    return o;
  }

  /// An element with a UiRect filling its parent and an Image whose colour's red is `tag`.
  GameObject& image(const std::string& name, Transform& parent, float tag) {
    world.beginBuild();
    GameObject& o = world.createObject(name, &parent);
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.size = {0, 0};
    o.addComponent<Image>().color = {tag, 0, 0, 1};
    world.endBuild();
    return o;
  }

  std::vector<OverlayItem> paint() {
    std::vector<OverlayItem> items;
    UiPainter::paint(world, 540.0f, 960.0f, items);
    return items;
  }
};

std::vector<float> tags(const std::vector<OverlayItem>& items) {
  std::vector<float> out;
  for (const OverlayItem& i : items) out.push_back(i.color.x);
  return out;
}

}  // namespace

TEST(UiPainter, CanvasesByModeAndSortOrderTreesParentFirstSkippingInactive) {
  Bench b;
  GameObject& top = b.canvas("Top", CanvasRenderMode::ScreenSpace, 5);
  GameObject& bottom = b.canvas("Bottom", CanvasRenderMode::ScreenSpace, -1);
  GameObject& parent = b.image("Parent", bottom.transform(), 0.1f);
  b.image("Child", parent.transform(), 0.2f);
  b.image("Sibling", bottom.transform(), 0.3f);
  b.image("Hidden", bottom.transform(), 0.9f).setActive(false);
  b.image("OnTop", top.transform(), 0.5f);
  // A canvas nested in another paints as its own, by its own sort order.
  GameObject& nested = b.canvas("Nested", CanvasRenderMode::ScreenSpace, 10, &bottom.transform());
  b.image("InNested", nested.transform(), 0.6f);
  b.world.beginBuild();
  GameObject& cam = b.world.createObject("Camera");
  cam.transform().setPosition({0, 0, -5});
  cam.addComponent<Camera>();
  b.world.endBuild();
  GameObject& label = b.canvas("Label", CanvasRenderMode::WorldSpace, 100);
  b.image("InWorld", label.transform(), 0.7f);

  EXPECT_EQ(tags(b.paint()), (std::vector<float>{0.7f, 0.1f, 0.2f, 0.3f, 0.5f, 0.6f}));
  nested.getComponent<Canvas>()->setEnabled(false);
  top.setActive(false);
  EXPECT_EQ(tags(b.paint()), (std::vector<float>{0.7f, 0.1f, 0.2f, 0.3f}));
  // Without a camera a world-space canvas cannot be placed and paints nothing.
  cam.setActive(false);
  EXPECT_EQ(tags(b.paint()), (std::vector<float>{0.1f, 0.2f, 0.3f}));
}

TEST(UiPainter, WorldSpaceQuadsAreProjectedAndTextScalesWithTheRect) {
  Bench b;
  b.world.beginBuild();
  GameObject& camObject = b.world.createObject("Camera");
  camObject.transform().setPosition({0, 0, -5});
  Camera& camera = camObject.addComponent<Camera>();
  b.world.endBuild();
  GameObject& label = b.canvas("Label", CanvasRenderMode::WorldSpace, 0);
  label.transform().setPosition({1, 0.5f, 0});
  GameObject& image = b.image("Picture", label.transform(), 0.4f);
  b.world.beginBuild();
  auto& text = image.addComponent<Text>();
  text.text = "12";
  text.fontSize = 0.5f;
  text.alignment = TextAlignment::UpperRight;
  b.world.endBuild();

  const std::vector<OverlayItem> items = b.paint();
  ASSERT_EQ(items.size(), 2u);
  // The canvas rect is 2 x 1 around the canvas object: corners at (0..2, 0..1, 0) in the world.
  const glm::vec3 world[4] = {{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}};
  for (size_t i = 0; i < 4; ++i) {
    const glm::vec3 p = camera.worldToScreenPoint(world[i], 540.0f, 960.0f);
    EXPECT_NEAR(items[0].corners[i].x, p.x, 1e-3f);
    EXPECT_NEAR(items[0].corners[i].y, p.y, 1e-3f);
  }
  EXPECT_EQ(items[1].kind, OverlayItem::Kind::Text);
  EXPECT_EQ(items[1].text, "12");
  EXPECT_EQ(items[1].alignment, glm::vec2(1.0f, 1.0f));
  // Half of the rect's height on screen.
  EXPECT_NEAR(items[1].fontSize, 0.5f * (items[0].corners[1].y - items[0].corners[0].y), 1e-2f);
}

TEST(UiPainter, SliderPaintsItsBackgroundThenTheFillAndTheRenderFrameCarriesIt) {
  Bench b;
  GameObject& canvas = b.canvas("Overlay", CanvasRenderMode::ScreenSpace, 0);
  b.world.beginBuild();
  GameObject& bar = b.world.createObject("Bar", &canvas.transform());
  auto& r = bar.addComponent<UiRect>();
  r.anchorMin = r.anchorMax = r.pivot = {0, 0};
  r.anchoredPosition = {100, 100};
  r.size = {800, 100};
  auto& slider = bar.addComponent<Slider>();
  slider.maxValue = 4.0f;
  slider.setValue(1.0f);
  b.world.endBuild();

  auto& module = b.engine.addModule(std::make_unique<RenderModule>(std::make_unique<NullBackend>()));
  module.addOverlayPainter(&UiPainter::paintCurrent);
  Input::state().screenWidth = 540;
  Input::state().screenHeight = 960;
  const RenderFrame& frame = module.gather();
  ASSERT_EQ(frame.overlay.size(), 2u);
  EXPECT_EQ(frame.screenSize, glm::ivec2(540, 960));
  EXPECT_EQ(frame.overlay[0].color, slider.backgroundColor);
  EXPECT_EQ(frame.overlay[0].corners[2], glm::vec2(450, 100));
  EXPECT_EQ(frame.overlay[1].color, slider.fillColor);
  EXPECT_EQ(frame.overlay[1].corners[0], glm::vec2(50, 50));
  EXPECT_EQ(frame.overlay[1].corners[2], glm::vec2(150, 100));
  // An empty slider paints no fill.
  slider.setValue(0.0f);
  EXPECT_EQ(module.gather().overlay.size(), 1u);
}
