// The floor for start-up with GL: a bare SDL2 program that opens a GL 3.3 core window
// offscreen (as headless Ember runs with a screenshot do) and does the GL work of the game's
// first frame without the game: a 4x multisampled colour and depth target of the window's
// size, cleared, resolved, read back whole and written as a PNG with the game's writer and
// settings (with `--png FILE`). bench_startup runs it beside the game; exit code 0 when the
// pixels came back cleared.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

int main(int argc, char** argv) {
  const char* png = argc == 3 && std::strcmp(argv[1], "--png") == 0 ? argv[2] : nullptr;
  constexpr int kWidth = 540, kHeight = 960, kSamples = 4;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_GL_LoadLibrary(nullptr) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) return 1;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return 1;
  GLuint buffers[3], fbos[2];
  glGenRenderbuffers(3, buffers);
  glGenFramebuffers(2, fbos);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_RGBA8, kWidth, kHeight);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_DEPTH_COMPONENT24, kWidth, kHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, fbos[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[2]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, fbos[1]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[2]);
  glBindFramebuffer(GL_FRAMEBUFFER, fbos[0]);
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbos[0]);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbos[1]);
  glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbos[1]);
  std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  bool ok = pixels[0] == 255 && pixels[2] == 0;
  if (png) {
    stbi_write_force_png_filter = 0;
    stbi_write_png_compression_level = 5;
    ok = ok && stbi_write_png(png, kWidth, kHeight, 4, pixels.data(), kWidth * 4) != 0;
  }
  SDL_GL_SwapWindow(window);
  glDeleteFramebuffers(2, fbos);
  glDeleteRenderbuffers(3, buffers);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return ok ? 0 : 1;
}
