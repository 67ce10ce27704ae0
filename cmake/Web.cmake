# The browser build (emscripten, driven by scripts/web): WebAssembly and WebGL2. The libraries and the header-only
# packages come from MALLARD_WEB_PREFIX, where scripts/web built and copied them; the host's /usr/include is never
# seen, as its C library headers would shadow emscripten's.

# Exceptions stay on: the readers catch JSON errors. Wasm's own exceptions are smaller and faster than JS ones.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# libc++ 13 lacks a few C++20 pieces; Compat.h gives them their standard names in every file.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/src/platform/core/Compat.h")
# Coroutines come from <experimental/coroutine> there (see Compat.h); clang's note about it is not our fault.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-unknown-warning-option)
# Debian's emscripten runs its JS optimiser under node, which finds Debian's JS modules (acorn) only through this.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
