/*
 * Opens an SDL window with an OpenGL context, answers questions about its size and display, and
 * presents finished frames. The context attributes are requested before the window is created,
 * because SDL reads them at that point. Each presented frame leaves a GL fence behind, and the
 * next swap() waits on that fence before it presents.
 */
#include "app/shell/Window.h"

#include "app/shell/Gl.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <algorithm>

namespace mallard {

namespace {

constexpr GLuint64 kFrameWaitLimitNs = 1'000'000'000;

void requestContext(GlDialect dialect) {
    const bool es = dialect == GlDialect::Es30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings) {
    requestContext(settings.dialect);
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.size.x,
                         settings.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::error(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::warning(std::string("cannot create an OpenGL ") +
                     (settings.dialect == GlDialect::Es30 ? "ES 3.0" : "3.3 core") + " context: " + SDL_GetError());
        // Leaves nothing behind, so open() can be called again with another dialect.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // Vsync is a wish: a driver without it (the offscreen one) runs unthrottled.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    return std::unique_ptr<Window>(new Window(window, context));
}

// The fence belongs to the context and the context to the window, so they go in that order.
Window::~Window() {
    if (previousFrame_) glDeleteSync(previousFrame_);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::windowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

double Window::refreshSeconds() const {
    SDL_DisplayMode mode{};
    // A display that reports 0 Hz also lands here, which keeps the division below valid.
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return 1.0 / 60.0;
    return 1.0 / mode.refresh_rate;
}

bool Window::isFullscreen() const {
    // SDL's desktop flag includes the plain fullscreen bit, so either kind of fullscreen answers
    // true.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

void Window::swap() {
    if (previousFrame_) {
        // Bounded, so a lost context cannot hang the program; a frame never takes a second.
        glClientWaitSync(previousFrame_, GL_SYNC_FLUSH_COMMANDS_BIT,
                         std::min(kFrameWaitLimitNs, kGlLongestClientWaitNs));
        // The result of the wait is not looked at: after a timeout the fence is dropped and the
        // frame is presented anyway.
        glDeleteSync(previousFrame_);
    }
    SDL_GL_SwapWindow(window_);
    // Set after the swap, so it signals once everything issued for this frame is done.
    previousFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

} // namespace mallard
