#include "app/shell/SdlSession.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdlib>
#include <sys/stat.h>

namespace mallard {

namespace {

// Where a Wayland client would connect: WAYLAND_SOCKET hands it a connection, else WAYLAND_DISPLAY names a socket
// (a path, or a name in XDG_RUNTIME_DIR, by default wayland-0).
bool waylandCanBeThere() {
    if (std::getenv("WAYLAND_SOCKET")) return true;
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const std::string name = display && *display ? display : "wayland-0";
    if (name.front() == '/') return fileExists(name);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime && fileExists(std::string(runtime) + "/" + name);
}

} // namespace

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::string driversWorthTrying(int count, const char* (*driver)(int),
                               const std::function<bool(std::string_view)>& worthTrying) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        const std::string_view name = driver(i);
        if (!worthTrying(name)) continue;
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

SdlSession::SdlSession() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (!std::getenv("SDL_VIDEODRIVER")) {
        const std::string drivers =
            driversWorthTrying(SDL_GetNumVideoDrivers(), SDL_GetVideoDriver,
                               [](std::string_view name) { return name != "wayland" || waylandCanBeThere(); });
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::error(std::string("SDL cannot start: ") + SDL_GetError());
        return;
    }
    ttf_ = TTF_Init() == 0;
    if (!ttf_) {
        Log::error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    ok_ = true;
}

SdlSession::~SdlSession() {
    if (ttf_) TTF_Quit();
    SDL_Quit();
}

} // namespace mallard
