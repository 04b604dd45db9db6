/*
 * Turns ImGui draw lists into indexed GL draws. The constructor records the vertex layout in one
 * vertex array; draw() sets blending, projection and uniforms once, then uploads each list into
 * the same two buffers and issues its commands in order. Per command it moves the scissor box,
 * binds the texture and, when the indices count from another vertex, shifts the attribute offsets.
 */
#include "engine/render/gl/detail/overlay_pass.h"

#include <cstddef>
#include <cstdint>

#include <imgui.h>

namespace ember {

OverlayPass::OverlayPass(LazyProgram program) : program_(std::move(program)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this index buffer binding but not the GL_ARRAY_BUFFER one, so draw()
  // has to bind only vbo_ again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  for (GLuint location = 0; location < 3; ++location) glEnableVertexAttribArray(location);
  pointAttributes(0);
  glBindVertexArray(0);
}

OverlayPass::~OverlayPass() {
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
}

// Needs vao_ and vbo_ bound, since each pointer call captures the current array buffer. With a
// 20-byte vertex, first = 100 makes index 0 read from byte 2000.
void OverlayPass::pointAttributes(unsigned first) const {
  const auto at = [first](size_t member) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(ImDrawVert) + member);
  };
  constexpr GLsizei stride = sizeof(ImDrawVert);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
}

void OverlayPass::draw(const ImDrawData& data, glm::ivec2 pixels, GLuint coverageTexture) {
  if (data.CmdListsCount == 0 || pixels.x <= 0 || pixels.y <= 0) return;
  const ShaderProgram* program = program_.get();
  if (!program) return;
  glViewport(0, 0, pixels.x, pixels.y);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // The alpha factors keep an opaque target opaque: alpha 0.25 over 1 gives 0.25 + 1 * 0.75 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  // Pixels, y down from the top, to clip space.
  const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
  // For a 540 by 960 display at the origin, x = 540 maps to 2 - 1 = 1 and y = 960 to -2 + 1 = -1,
  // the bottom edge.
  glm::mat4 projection(1.0f);
  projection[0][0] = 2.0f / (r - l);
  projection[1][1] = 2.0f / (t - b);
  projection[2][2] = -1.0f;
  projection[3][0] = (r + l) / (l - r);
  projection[3][1] = (t + b) / (b - t);
  program->use();
  program->set("uProjection", projection);
  program->set("uTexture", 0);
  // Mirrors uCoverage so that the uniform is written only when it flips. Both must start equal,
  // because the program keeps its value from the last frame.
  bool coverage = false;
  program->set("uCoverage", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  constexpr GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    // The previous list may have left the attributes at an offset, so each list starts again from
    // vertex 0.
    unsigned first = 0;
    pointAttributes(first);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      // The overlay adds no callbacks; its lists hold triangles only.
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      const ImVec2 min(cmd.ClipRect.x - data.DisplayPos.x, cmd.ClipRect.y - data.DisplayPos.y);
      const ImVec2 max(cmd.ClipRect.z - data.DisplayPos.x, cmd.ClipRect.w - data.DisplayPos.y);
      // An empty clip box shows nothing, and glScissor rejects negative sizes.
      if (max.x <= min.x || max.y <= min.y) continue;
      // GL's scissor counts rows from the bottom.
      glScissor(static_cast<int>(min.x), static_cast<int>(static_cast<float>(pixels.y) - max.y),
                static_cast<int>(max.x - min.x), static_cast<int>(max.y - min.y));
      const auto texture = static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID()));
      glBindTexture(GL_TEXTURE_2D, texture);
      if ((texture == coverageTexture) != coverage) {
        coverage = !coverage;
        program->set("uCoverage", coverage ? 1 : 0);
      }
      if (cmd.VtxOffset != first) pointAttributes(first = cmd.VtxOffset);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)));
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace ember
