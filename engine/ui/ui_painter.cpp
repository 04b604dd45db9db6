#include "engine/ui/ui_painter.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace ember {
namespace {

glm::vec2 textAlignment(TextAlignment a) {
  const int i = static_cast<int>(a);
  return {0.5f * static_cast<float>(i % 3), 1.0f - 0.5f * static_cast<float>(i / 3)};
}

class TreePainter {
 public:
  TreePainter(const Canvas& canvas, float w, float h, std::vector<OverlayItem>& out)
      : canvas_(canvas), w_(w), h_(h), out_(out) {}

  void paintObject(const GameObject& object) {
    for (const auto& c : object.components()) {
      if (!c->enabled()) continue;
      if (auto* image = dynamic_cast<const Image*>(c.get())) {
        paintImage(*image);
      } else if (auto* slider = dynamic_cast<const Slider*>(c.get())) {
        paintSlider(*slider);
      } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
        paintText(*text);
      }
    }
    for (const Transform* child : object.transform().children()) {
      const GameObject& g = child->gameObject();
      if (!g.activeSelf() || g.destroyPending() || g.getComponent<Canvas>()) continue;
      paintObject(g);
    }
  }

 private:
  bool corners(const UiRectArea& r, std::array<glm::vec2, 4>& out) const {
    const glm::vec2 local[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    for (size_t i = 0; i < 4; ++i)
      if (!canvas_.toScreen(local[i], w_, h_, out[i])) return false;
    return true;
  }

  void quad(const UiRectArea& r, const glm::vec4& color, const std::string& texture) {
    OverlayItem item;
    if (!corners(r, item.corners)) return;
    item.color = color;
    item.texture = texture;
    out_.push_back(std::move(item));
  }

  void paintImage(const Image& image) {
    if (const UiRect* rect = image.rect()) quad(rect->rect(w_, h_), image.color, image.sprite);
  }

  void paintSlider(const Slider& slider) {
    const UiRect* rect = slider.rect();
    if (!rect) return;
    const UiRectArea r = rect->rect(w_, h_);
    quad(r, slider.backgroundColor, {});
    const float t = slider.normalizedValue();
    if (t <= 0.0f) return;
    UiRectArea fill = r;
    fill.max.x = r.min.x + (r.max.x - r.min.x) * t;
    quad(fill, slider.fillColor, {});
  }

  void paintText(const Text& text) {
    const UiRect* rect = text.rect();
    if (!rect || text.text.empty()) return;
    const UiRectArea r = rect->rect(w_, h_);
    OverlayItem item;
    if (!corners(r, item.corners)) return;
    // Screen points per canvas unit along the rect's height; exact for screen-space canvases,
    // the scale at the rect's left edge for world-space ones.
    const float height = r.max.y - r.min.y;
    const float scale = height > 0.0f ? glm::length(item.corners[1] - item.corners[0]) / height
                                      : canvas_.scaleFactor(w_, h_);
    item.kind = OverlayItem::Kind::Text;
    item.color = text.color;
    item.text = text.text;
    item.fontSize = text.fontSize * scale;
    item.alignment = textAlignment(text.alignment);
    out_.push_back(std::move(item));
  }

  const Canvas& canvas_;
  float w_, h_;
  std::vector<OverlayItem>& out_;
};

}  // namespace

void UiPainter::paint(World& world, float w, float h, std::vector<OverlayItem>& out) {
  struct Entry {
    const Canvas* canvas;
    float distance;
  };
  std::vector<Entry> canvases;
  const Camera* camera = Camera::main();
  for (Component* c : world.componentsOf<Canvas>()) {
    auto* canvas = static_cast<Canvas*>(c);
    if (!canvas || !canvas->isActiveAndEnabled() || canvas->gameObject().destroyPending()) continue;
    float distance = 0.0f;
    if (canvas->renderMode == CanvasRenderMode::WorldSpace) {
      if (!camera) continue;
      distance = glm::length(canvas->transform().position() - camera->transform().position());
    }
    canvases.push_back({canvas, distance});
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
    const bool aWorld = a.canvas->renderMode == CanvasRenderMode::WorldSpace;
    const bool bWorld = b.canvas->renderMode == CanvasRenderMode::WorldSpace;
    if (aWorld != bWorld) return aWorld;
    if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
    return a.distance > b.distance;
  });
  for (const Entry& e : canvases) TreePainter(*e.canvas, w, h, out).paintObject(e.canvas->gameObject());
}

void UiPainter::paintCurrent(std::vector<OverlayItem>& out) {
  Engine* engine = Engine::currentOrNull();
  if (!engine) return;
  paint(engine->world(), static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight()), out);
}

}  // namespace ember
