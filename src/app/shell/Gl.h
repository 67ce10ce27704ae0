#pragma once

#include <cstdint>

// The GL entry points: libepoxy's loader on the desktop; in the browser, WebGL2 through emscripten's GLES 3.0.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// WebGL2 never blocks on a fence: a client wait longer than this is refused as an error.
inline constexpr uint64_t kGlLongestClientWaitNs = 0;
#else
#include <epoxy/gl.h>
inline constexpr uint64_t kGlLongestClientWaitNs = UINT64_MAX;
#endif
