#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mallard {
class Button;
}

// Pauses a level when the window (or browser tab) loses the player's attention, by clicking the level's own pause
// button: the pause panel opens exactly as the player would open it. Only during play: with a panel up the pause
// button is hidden with the other controls, and with time stopped there is nothing to pause.
class PauseOnFocusLoss : public mallard::Component {
    MALLARD_COMPONENT(PauseOnFocusLoss)

public:
    mallard::Ref<mallard::Button> pauseButton;

    void update() override;

private:
    bool wasFocused_ = true;
};
