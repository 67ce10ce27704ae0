#pragma once

#include "platform/core/Component.h"
#include "platform/creature/CreatureInputController.h"
#include "platform/physics/CharacterController.h"

namespace mallard {

// Walks a creature that has no mover of the game's (the sample scene's duck, a wandering extra): forward and back
// by the "Vertical" axis at the input controller's walk speed (faster while sprinting), through its character
// controller, falling under gravity. The motor turns it. Never put it on the player duck: the game moves that one.
class CreatureWalker : public Component {
    MALLARD_COMPONENT(CreatureWalker)
public:
    float gravity = 9.8f; // metres per second squared

    void start() override;
    void update() override;

private:
    Ref<CreatureInputController> controller_;
    Ref<CharacterController> body_;
    float verticalSpeed_ = 0.0f;
};

} // namespace mallard
