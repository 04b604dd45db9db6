#include "engine/render/gl/detail/overlay_renderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include <imgui.h>
#include <stb_truetype.h>

#include "engine/core/log.h"
#include "engine/core/asset_folder.h"
#include "engine/render/gl/detail/texture_cache.h"

namespace ember {
namespace {

constexpr int kLargestBakedSize = 160;
constexpr size_t kMostBakedSizes = 12;

// Latin-1 plus the typographic dashes, quotes, bullet, ellipsis and the euro sign.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201E, 0x2022, 0x2022,
                                0x2026, 0x2026, 0x20AC, 0x20AC, 0};

ImU32 packColor(const glm::vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, c.w)); }

ImVec2 im(const glm::vec2& p) { return {p.x, p.y}; }

/// The first byte after the UTF-8 character at `s`.
const char* nextChar(const char* s, const char* end) {
  ++s;
  while (s < end && (static_cast<unsigned char>(*s) & 0xC0) == 0x80) ++s;
  return s;
}

}  // namespace

OverlayRenderer::OverlayRenderer(TextureCache& textures, std::vector<unsigned char> font, LazyProgram program)
    : textures_(textures), font_(std::move(font)), pass_(std::move(program)) {}

std::unique_ptr<OverlayRenderer> OverlayRenderer::create(const AssetFolder& assets, TextureCache& textures,
                                                         LazyProgram program) {
  std::string error;
  const auto file = assets.resolve(kFontFile, error);
  std::ifstream in(file ? *file : std::filesystem::path{}, std::ios::binary);
  if (!file || !in) {
    Log::error(std::string("UI font ") + kFontFile + ": " + (file ? "cannot be read" : error));
    return nullptr;
  }
  std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
    Log::error(std::string("UI font ") + kFontFile + ": not a TrueType font");
    return nullptr;
  }
  std::unique_ptr<OverlayRenderer> r(new OverlayRenderer(textures, std::move(font), std::move(program)));
  // ImGui sizes a font by its line height (ascent to descent); Text sizes it by the em.
  r->lineHeightPerEm_ = stbtt_ScaleForMappingEmToPixels(&info, 1.0f) / stbtt_ScaleForPixelHeight(&info, 1.0f);
  ImGuiContext* previous = ImGui::GetCurrentContext();
  r->context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(r->context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Lists past 65536 vertices go on in commands that count their indices from an offset.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  ImGui::SetCurrentContext(previous);
  return r;
}

OverlayRenderer::~OverlayRenderer() {
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  if (!context_) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  ImGui::DestroyContext(context_);
  ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

int OverlayRenderer::bakedSizeFor(float pixels) {
  // Exact sizes while they are small; above, steps of 8 %, so that text seen at changing
  // distances does not rebake the atlas on every frame.
  if (pixels <= 48.0f) return std::max(6, static_cast<int>(std::ceil(pixels)));
  const float steps = std::ceil(std::log(pixels / 48.0f) / std::log(1.08f));
  return std::min(kLargestBakedSize, static_cast<int>(std::ceil(48.0f * std::pow(1.08f, steps))));
}

std::vector<int> OverlayRenderer::bakedSizes() const {
  std::vector<int> sizes;
  for (const auto& [size, font] : fonts_) sizes.push_back(size);
  return sizes;
}

void OverlayRenderer::bake(const std::vector<int>& sizes) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  fonts_.clear();
  for (int size : sizes) {
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    // Horizontal oversampling sharpens small text; large glyphs have pixels to spare.
    config.OversampleH = size < 40 ? 2 : 1;
    config.OversampleV = 1;
    fonts_[size] = atlas.AddFontFromMemoryTTF(font_.data(), static_cast<int>(font_.size()), static_cast<float>(size),
                                              &config, kGlyphRanges);
  }
  // The glyphs' coverage alone, one byte a texel: the shader makes it white of that alpha.
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
  if (!fontTexture_) glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
  // The glyphs' places stay in the atlas; its pixels live on in the texture alone.
  atlas.ClearTexData();
  ++bakes_;
}

void OverlayRenderer::draw(const std::vector<OverlayItem>& items, glm::vec2 screen, glm::ivec2 pixels) {
  if (items.empty() || screen.x <= 0.0f || screen.y <= 0.0f) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  const glm::vec2 scale = glm::vec2(pixels) / screen;

  std::set<int> wanted;
  for (const OverlayItem& item : items)
    if (item.kind == OverlayItem::Kind::Text) wanted.insert(bakedSizeFor(item.fontSize * lineHeightPerEm_ * scale.y));
  // The first bake also holds the everyday 24-pixel size: plain quads need the atlas (its
  // white texel) even without text, and the atlas keeps the layout it has always had, so text
  // is drawn to the same pixels.
  if (fonts_.empty()) wanted.insert(bakedSizeFor(24.0f));
  if (std::any_of(wanted.begin(), wanted.end(), [this](int s) { return !fonts_.count(s); })) {
    std::set<int> sizes = wanted;
    for (const auto& [size, font] : fonts_) sizes.insert(size);
    if (sizes.size() > kMostBakedSizes) sizes = wanted;
    bake({sizes.begin(), sizes.end()});
  }

  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(pixels.x), static_cast<float>(pixels.y));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  for (const OverlayItem& item : items) {
    glm::vec2 corners[4];
    // Screen points have y up from the bottom; ImGui has y down from the top.
    for (size_t i = 0; i < 4; ++i)
      corners[i] = {item.corners[i].x * scale.x, static_cast<float>(pixels.y) - item.corners[i].y * scale.y};
    if (item.kind == OverlayItem::Kind::Quad)
      addQuad(item, corners);
    else
      addText(item, corners, scale.y);
  }
  ImGui::Render();
  pass_.draw(*ImGui::GetDrawData(), pixels, fontTexture_);
  ImGui::SetCurrentContext(previous);
}

void OverlayRenderer::addQuad(const OverlayItem& item, const glm::vec2 (&c)[4]) {
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  const ImU32 color = packColor(item.color);
  const GLuint texture = item.texture.empty() ? 0 : textures_.get(item.texture);
  if (!texture) {
    list.AddQuadFilled(im(c[0]), im(c[1]), im(c[2]), im(c[3]), color);
    return;
  }
  list.AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), im(c[0]), im(c[1]), im(c[2]),
                    im(c[3]), ImVec2(0, 1), ImVec2(0, 0), ImVec2(1, 0), ImVec2(1, 1), color);
}

void OverlayRenderer::addText(const OverlayItem& item, const glm::vec2 (&c)[4], float pixelsPerPoint) {
  const float size = item.fontSize * lineHeightPerEm_ * pixelsPerPoint;
  if (size < 1.0f || fonts_.empty()) return;
  auto baked = fonts_.lower_bound(bakedSizeFor(size));
  if (baked == fonts_.end()) baked = std::prev(fonts_.end());
  ImFont& font = *baked->second;
  glm::vec2 min = c[0], max = c[0];
  for (const glm::vec2& p : c) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  const float wrapWidth = std::max(max.x - min.x, 1.0f);
  const float glyphScale = size / font.FontSize;

  struct Line {
    const char* begin;
    const char* end;
    float width;
  };
  std::vector<Line> lines;
  const char* s = item.text.c_str();
  const char* end = s + item.text.size();
  while (s <= end) {
    const char* paragraphEnd = std::find(s, end, '\n');
    do {
      const char* cut = font.CalcWordWrapPositionA(glyphScale, s, paragraphEnd, wrapWidth);
      if (cut == s && s < paragraphEnd) cut = nextChar(s, paragraphEnd);  // a word wider than the box
      const float width = font.CalcTextSizeA(size, FLT_MAX, 0.0f, s, cut).x;
      lines.push_back({s, cut, width});
      s = cut;
      while (s < paragraphEnd && (*s == ' ' || *s == '\t')) ++s;
    } while (s < paragraphEnd);
    s = paragraphEnd + 1;
  }

  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  const ImU32 color = packColor(item.color);
  const float height = size * static_cast<float>(lines.size());
  float y = min.y + (max.y - min.y - height) * (1.0f - item.alignment.y);
  for (const Line& line : lines) {
    const float x = min.x + (max.x - min.x - line.width) * item.alignment.x;
    // Whole pixels keep the baked glyphs crisp.
    list.AddText(&font, size, ImVec2(std::round(x), std::round(y)), color, line.begin, line.end);
    y += size;
  }
}

}  // namespace ember
