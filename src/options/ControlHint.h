#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

#include <string>

// A small hint beside an on-screen control that names it and its key ("Attack: J"), shown until the player first
// uses the control and never again: the first use is kept in the settings store under `storeKey`. Put it on a UI
// object of its own under the control, with the Image and Text it shows, so it appears only where the control does.
// A use is the touch-control button `button` held, or a click on the button the hint sits on (taking off).
class ControlHint : public mallard::Component {
    MALLARD_COMPONENT(ControlHint)

public:
    std::string button;   // the touch-control button whose first use ends the hint ("Fire1"); "" for none
    std::string storeKey; // "Hint.Flight"

    void start() override;
    void update() override;

    // The control was used: the hint goes for good.
    void Used();

    bool shown() const { return !used_; }

private:
    void show(bool shown);

    bool used_ = false;
    mallard::ListenerHandle parentClick_;
};
