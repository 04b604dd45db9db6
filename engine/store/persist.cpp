#include "engine/store/persist.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ember {

void persistSavedFiles() {
#ifdef __EMSCRIPTEN__
  // The page's script queues the copy behind one that is still running.
  EM_ASM({ Module.emberPersist(); });
#endif
}

}  // namespace ember
