#pragma once

#include "platform/core/Service.h"

namespace mallard {

// The application itself: the game asks to quit here; the runner and the shell read the flag after each
// frame and end the run cleanly.
class Application : public Service {
public:
    void quit();
    bool isQuitRequested() const { return quitRequested_; }

private:
    bool quitRequested_ = false;
};

} // namespace mallard
