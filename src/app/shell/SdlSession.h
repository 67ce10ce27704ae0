#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace mallard {

// SDL's video, events and game controller subsystems and SDL_ttf, for as long as it lives; audio is opened by
// SdlMixer. Sets the hints the shell relies on: touches and mouse stay separate devices, game pads report while
// the window is in the background (offscreen and test runs never have focus). Unless SDL_VIDEODRIVER chooses, SDL
// is not made to try a Wayland display that cannot be there: its library would print a line of its own.
class SdlSession {
public:
    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // False when SDL's video could not start (logged).
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    bool ttf_ = false;
};

// SDL's drivers of one kind (SDL_GetNumVideoDrivers and SDL_GetVideoDriver, or the audio ones) in SDL's order, less
// those that cannot work here, comma-separated as SDL_VIDEODRIVER and SDL_AUDIODRIVER take them.
std::string driversWorthTrying(int count, const char* (*driver)(int),
                               const std::function<bool(std::string_view)>& worthTrying);

// Whether a file (a socket, a device) is at path.
bool fileExists(const std::string& path);

} // namespace mallard
