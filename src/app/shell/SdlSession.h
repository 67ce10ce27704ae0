#pragma once

namespace mallard {

// SDL's video, events and game controller subsystems and SDL_ttf, for as long as it lives; audio is opened by
// SdlMixer. Sets the hints the shell relies on: touches and mouse stay separate devices, game pads report while
// the window is in the background (offscreen and test runs never have focus).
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

} // namespace mallard
