#pragma once
// The platform layer: a Window with a GL 3.3 core context, made through SDL2 and loaded
// through libepoxy (in the browser: an OpenGL ES 3.0 context, WebGL 2, on the page's canvas,
// sized by the page). A window is either on screen (portrait 540x960 by default, resizable,
// optional fullscreen, high-DPI aware, vsync) or offscreen: SDL's offscreen video driver
// gives a context without a display, for headless screenshots and tests.
// It does not draw (engine/render/gl does) and does not turn events into input
// (engine/input/sdl_input.h does); it only notices a close request and the size.
#include "engine/platform/window.h"
