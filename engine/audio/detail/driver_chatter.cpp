#include "engine/audio/detail/driver_chatter.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace ember {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietAudioDriverChatter() {
  // SDL reaches ALSA through the same shared library, so a handler set here is the one ALSA
  // uses for SDL. The library stays loaded: the handler must outlive every device.
  static void* const alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ignoreAlsaError);
}

#else

void quietAudioDriverChatter() {}

#endif

}  // namespace ember
