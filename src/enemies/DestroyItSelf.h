#pragma once

#include "platform/core/Component.h"

// Removes a spawned object (an effect, a projectile) a fixed time after it is created.
class DestroyItSelf : public mallard::Component {
    MALLARD_COMPONENT(DestroyItSelf)

public:
    float Time = 3.0f; // seconds until the object removes itself

    void onCreated() override;
};
