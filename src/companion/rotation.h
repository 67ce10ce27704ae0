#pragma once

#include "platform/core/Component.h"

#include <cstdint>

// Spins its object about its own axes by whole degrees every frame. The turn is per frame, not per second, so the
// spin rate follows the frame rate. The lower-case name is the one scenes use.
class rotation : public mallard::Component {
    MALLARD_COMPONENT(rotation)

public:
    int32_t x = 0; // degrees per frame
    int32_t y = 2;
    int32_t z = 0;

    void update() override;
};
