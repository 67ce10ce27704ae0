#pragma once

#include "platform/core/Component.h"

// An action checkpoint of a level. The level flow reads only the goal flag below.
class DirectionCheckpoint : public mallard::Component {
    MALLARD_COMPONENT(DirectionCheckpoint)

public:
    // One flag for the whole run, kept across scene loads: true once the last animated checkpoint of a chain
    // is done, and from then on the in-level controls keep the joystick hidden.
    static inline bool success_cond = false;
};
