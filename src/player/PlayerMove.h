#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace mallard {
class CharacterController;
}

// Moves the duck's character controller every frame from the touch stick, with the game's own gravity rule and a
// jump button. The velocity is rebuilt from the stick every frame, so the vertical speed never accumulates: on
// the ground the duck is pressed down by the whole gravity, in the air it sinks gravity * dt^2 per frame, a
// steady descent that depends on the frame rate. Flight changes speed and gravity; followers copy speed.
class PlayerMove : public mallard::Component {
    MALLARD_COMPONENT(PlayerMove)

public:
    float speed = 6.0f;            // horizontal units per second
    float jumpSpeed = 8.0f;        // vertical speed while "Jump" is held on the ground
    float gravity = 20.0f;         // taken off the vertical speed: whole on the ground, times dt in the air
    glm::vec3 moveDirection{0.0f}; // this frame's velocity, world axes, units per second

private:
    mallard::Ref<mallard::CharacterController> controller; // on the same object, fetched at start

public:
    void start() override;
    void update() override;
};
