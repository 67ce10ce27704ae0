#pragma once

#include "platform/core/Component.h"
#include "platform/creature/CreatureInputController.h"

namespace mallard {

// Acts on the touch controls by itself: turns its object about the vertical by the "Horizontal" axis and
// raises its input controller's sprint while "Sprint" is held. It never moves the object: the game's own
// mover does that, and a second move would double the creature's speed. Runs before the game's components,
// so they see this frame's sprint.
class CreatureMotor : public Component {
    MALLARD_COMPONENT(CreatureMotor)
public:
    float turnSpeed = 120.0f; // degrees per second at a full axis

    void start() override;
    void update() override;

private:
    Ref<CreatureInputController> controller_;
    bool reportedNoInput_ = false;
};

} // namespace mallard
