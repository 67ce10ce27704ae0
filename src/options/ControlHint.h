#pragma once

#include "platform/core/Component.h"

#include <string>

// A small hint beside an on-screen control that names it and its key ("Fly up: R"), shown until the player first
// uses the control and never again: the first use is kept in the settings store under `storeKey`. Put it on a UI
// object of its own under the control, with the Image and Text it shows, so it appears only where the control does.
class ControlHint : public mallard::Component {
    MALLARD_COMPONENT(ControlHint)

public:
    std::string button;   // the touch-control button whose first use ends the hint ("FlyUPButton")
    std::string storeKey; // "Hint.Flight"

    void start() override;
    void update() override;

    bool shown() const { return !used_; }

private:
    void show(bool shown);

    bool used_ = false;
};
