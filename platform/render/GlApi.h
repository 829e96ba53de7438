#pragma once
// The GL functions and what kind of GL runs them. The desktop loads its
// functions through libepoxy (desktop GL 3.3 or GL ES 3.0); the browser has
// WebGL 2, which is GL ES 3.0 with its functions linked in.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

namespace rb::gl {
inline bool is_desktop_gl() { return false; }
inline int gl_version() { return 30; }
}  // namespace rb::gl
#else
#include <epoxy/gl.h>

namespace rb::gl {
inline bool is_desktop_gl() { return epoxy_is_desktop_gl(); }
inline int gl_version() { return epoxy_gl_version(); }
}  // namespace rb::gl
#endif
