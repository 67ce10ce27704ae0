#pragma once

#include "platform/core/Component.h"
#include "platform/core/Needed.h"

namespace mallard {
class ClipPlayer;
}

// On a dead body: slows its death clip and removes the body after a time, each time the body becomes enabled.
class DeathAnimSpeed : public mallard::Component {
    MALLARD_COMPONENT(DeathAnimSpeed)

public:
    float destroytime = 0.0f; // seconds until the body removes itself

    void onEnabled() override;

private:
    mallard::Needed<mallard::ClipPlayer> clips_{"the death clip keeps its speed"};
};
