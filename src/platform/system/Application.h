#pragma once

#include "platform/core/Service.h"

namespace mallard {

// The application itself: the game asks to quit here; the runner and the shell read the flag after each
// frame and end the run cleanly. The shell also says here whether the window (or browser tab) has the player's
// attention, so the game can pause when it loses it.
class Application : public Service {
public:
    void quit();
    bool isQuitRequested() const { return quitRequested_; }

    // Set by the shell before the frame it belongs to; headless runs count as focused unless told otherwise.
    void setFocused(bool focused) { focused_ = focused; }
    bool isFocused() const { return focused_; }

private:
    bool quitRequested_ = false;
    bool focused_ = true;
};

} // namespace mallard
