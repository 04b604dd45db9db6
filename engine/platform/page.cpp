#include "engine/platform/page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ember::page {

bool soundAllowed() {
#ifdef __EMSCRIPTEN__
  // SDL keeps its Web Audio context there; SDL itself resumes it at the first gesture.
  return EM_ASM_INT({
    const sdl = Module['SDL2'];
    return sdl && sdl.audioContext && sdl.audioContext.state === 'running' ? 1 : 0;
  });
#else
  return true;
#endif
}

}  // namespace ember::page
