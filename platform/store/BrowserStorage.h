#pragma once
// In the browser the settings folder is an in-memory copy of IndexedDB; the
// page copies it back (asynchronously) when asked. On the desktop files are
// on disk already and this does nothing.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace rb {

inline void keep_files_in_browser() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.reboundPersist) Module.reboundPersist();
  });
#endif
}

}  // namespace rb
