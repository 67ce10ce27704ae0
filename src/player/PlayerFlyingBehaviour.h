#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

// The duck's flight, on the player object. Levels without flight hide its take-off button and switch the
// component off for the whole stay.
class PlayerFlyingBehaviour : public mallard::Component {
    MALLARD_COMPONENT(PlayerFlyingBehaviour)

public:
    mallard::Ref<mallard::Button> FlyIn; // take-off button: shown on the ground, hidden in flight
};
