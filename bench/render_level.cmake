# Needs the desktop shell (SDL and GL); draws through SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise.
if(TARGET mallard_shell)
    mallard_bench(render_level SOURCES render_level.cpp DEPENDS mallard_shell)
endif()
