#pragma once

#include "platform/core/Component.h"

#include <string>

namespace mallard {

// A touch-control package button ("Jump", "FlyUPButton", "Fire1", ...): a UI object that holds its named button
// from the frame a pointer goes down on it until that pointer lifts. Hidden, it holds nothing.
class OnScreenButton : public Component {
    MALLARD_COMPONENT(OnScreenButton)

public:
    std::string buttonName = "Jump";

    void onDisabled() override { release(); }

    // Routing, by OnScreenControls.
    void press() { held_ = true; }
    void release() { held_ = false; }
    bool isHeld() const { return held_; }

private:
    bool held_ = false;
};

} // namespace mallard
