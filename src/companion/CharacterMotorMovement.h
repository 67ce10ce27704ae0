#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace mallard {
class CharacterController;
}

// The mate's gravity mover. Unlike the duck's, its vertical speed accumulates from frame to frame and is never
// reset on the ground, so a mate that has stood a while carries a large downward speed into any change of gravity.
class CharacterMotorMovement : public mallard::Component {
    MALLARD_COMPONENT(CharacterMotorMovement)

public:
    float speed = 6.0f;            // kept for the scene; its own code does not read it
    float jumpSpeed = 8.0f;        // given by the engine's own "Jump" button on the ground
    float gravity = 20.0f;         // units per second squared; the mate's flight sets 0, 20 or 100
    glm::vec3 moveDirection{0.0f}; // the velocity; only its vertical part ever changes
    mallard::Ref<mallard::CharacterController> controller; // on the same object, fetched at start

    void start() override;
    void update() override;
};
