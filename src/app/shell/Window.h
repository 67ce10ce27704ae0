#pragma once

#include "app/shell/GlProgram.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace mallard {

struct WindowSettings {
    std::string title = "Mallard";
    glm::ivec2 size{1280, 720};
    GlDialect dialect = GlDialect::Core33;
    bool vsync = true; // ask the driver to wait for the display in swap() (a wish: not every driver honours it)
};

// The SDL window and its GL context. SDL's video subsystem must be initialised first (SdlSession).
class Window {
public:
    // A window with a current context of the dialect asked for (3.3 core or ES 3.0), or null with the reason
    // logged (no video device: an error; no GL of that kind: a warning, as the caller may try the other).
    static std::unique_ptr<Window> open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    // The size in pixels of what GL draws into (differs from the window size on high-density screens).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    // Seconds between two refreshes of the display the window is on (1/60 when the driver does not say).
    double refreshSeconds() const;
    // Desktop fullscreen (the display's own mode, no mode switch) or a window; a refusal is logged.
    bool isFullscreen() const;
    void setFullscreen(bool fullscreen);
    // Presents the back buffer once GL has finished the previous frame: a software driver takes frames faster
    // than it draws them and would otherwise queue them, and their memory, without bound.
    void swap();

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_; // SDL_GLContext
    GLsync previousFrame_ = nullptr;
};

} // namespace mallard
