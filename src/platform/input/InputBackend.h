#pragma once

#include "platform/input/InputFrame.h"

#include <cstdint>

namespace mallard {

// Where input comes from: a script in tests and headless runs, the devices in the desktop shell.
// Every input service reads the same frame, so read() may be called several times with one frame index and
// must give the same state each time; a new index is where a backend may let go of a tap it had latched.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // The state for the frame that is starting: frameIndex is the engine's frame count during that frame,
    // unscaledSeconds its unscaled time.
    virtual const InputFrame& read(int64_t frameIndex, double unscaledSeconds) = 0;
};

} // namespace mallard
