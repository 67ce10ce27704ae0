#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

#include <string>

// A small hint beside an on-screen control that names what it does and, for the device in the player's hand, its
// key: "Attack: J" after a key was pressed, "Attack: X" after a game pad was used, only "Attack" on a touch screen
// (and before anything was used). It shows until the player first uses the control and never again: the first use
// is kept in the settings store under `storeKey`. Put it on a UI object of its own under the control, with the Image
// and Text it shows, so it appears only where the control does. A use is the touch-control button `button` held, or
// a click on the button the hint sits on (taking off).
class ControlHint : public mallard::Component {
    MALLARD_COMPONENT(ControlHint)

public:
    // The device the player used last; the shell says so as input comes.
    enum class Device { Touch, Keyboard, Pad };
    static inline Device device = Device::Touch;

    std::string button;   // the touch-control button whose first use ends the hint ("Fire1"); "" for none
    std::string storeKey; // "Hint.Flight"
    std::string caption;  // what the control does: "Attack"
    std::string keys;     // its keyboard keys: "J"; "" for none
    std::string padKeys;  // its game-pad buttons: "X"; "" for none

    void start() override;
    void update() override;

    // The control was used: the hint goes for good.
    void Used();

    bool shown() const { return !used_; }
    // The hint's words for a device: "Attack: J", or "Attack" where the device has no key for it.
    std::string words(Device on) const;

private:
    void show(bool shown);
    void showWords();

    bool used_ = false;
    mallard::ListenerHandle parentClick_;
};
