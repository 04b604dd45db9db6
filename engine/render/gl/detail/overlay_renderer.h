#pragma once
// Draws the frame's overlay (the UI) with Dear ImGui: items become commands of ImGui's
// background draw list, which OverlayPass draws. No ImGui widget is used and ImGui sees no
// input; the engine's own input drives the game.
// Text uses the shipped DejaVu Sans, its font size being the em size, baked at the pixel sizes the frame asks for (rounded up
// to a short ladder of sizes), so it stays crisp at any window size; the atlas is rebuilt
// when a size it lacks is asked for, and nothing is baked before the first frame.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl_api.h"
#include "engine/render/gl/detail/overlay_pass.h"
#include "engine/render/overlay_item.h"

struct ImFont;
struct ImGuiContext;

namespace ember {

class AssetFolder;
class TextureCache;

class OverlayRenderer {
 public:
  static constexpr const char* kFontFile = "fonts/DejaVuSans.ttf";

  /// Null, with an error line, when the font cannot be read. `program` draws the overlay.
  static std::unique_ptr<OverlayRenderer> create(const AssetFolder& assets, TextureCache& textures,
                                                 LazyProgram program);
  ~OverlayRenderer();
  OverlayRenderer(const OverlayRenderer&) = delete;
  OverlayRenderer& operator=(const OverlayRenderer&) = delete;

  /// Draws into the bound framebuffer of `pixels`; item positions are points of a screen of
  /// `screen` points.
  void draw(const std::vector<OverlayItem>& items, glm::vec2 screen, glm::ivec2 pixels);
  /// The pixel sizes the font atlas holds now.
  std::vector<int> bakedSizes() const;
  /// How many times the atlas has been built.
  int bakes() const { return bakes_; }

 private:
  OverlayRenderer(TextureCache& textures, std::vector<unsigned char> font, LazyProgram program);
  /// The baked size to draw text of `pixels` height with.
  static int bakedSizeFor(float pixels);
  void bake(const std::vector<int>& sizes);
  void addQuad(const OverlayItem& item, const glm::vec2 (&corners)[4]);
  void addText(const OverlayItem& item, const glm::vec2 (&corners)[4], float pixelsPerPoint);

  TextureCache& textures_;
  std::vector<unsigned char> font_;
  OverlayPass pass_;
  ImGuiContext* context_ = nullptr;
  GLuint fontTexture_ = 0;
  float lineHeightPerEm_ = 1.0f;
  std::map<int, ImFont*> fonts_;
  int bakes_ = 0;
};

}  // namespace ember
