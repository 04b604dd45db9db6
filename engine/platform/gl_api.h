#pragma once
// The GL entry points and the GLSL dialect the renderer speaks: OpenGL 3.3 core through
// libepoxy on the desktop, OpenGL ES 3.0 (WebGL 2) in the browser, where the GLES headers
// are the library itself.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace ember {

#ifdef __EMSCRIPTEN__
/// ES has no default precision for floats in fragment shaders nor for shadow samplers.
inline constexpr const char* kGlslVersionLine = "#version 300 es";
inline constexpr bool kGlslEs = true;
#else
inline constexpr const char* kGlslVersionLine = "#version 330 core";
inline constexpr bool kGlslEs = false;
#endif

}  // namespace ember
