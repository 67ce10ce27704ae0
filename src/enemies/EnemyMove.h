#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace mallard {
class CharacterController;
}

// A gravity mover on an enemy's character controller. On the ground its velocity comes from the engine's own
// movement axes (keyboard and game pad; zero on a bare touch screen) and the touch "Jump" button; in the air the
// vertical speed keeps growing under gravity. So on a phone an enemy falls, rests on the ground, and hops while
// "Jump" is held.
class EnemyMove : public mallard::Component {
    MALLARD_COMPONENT(EnemyMove)

public:
    float speed = 6.0f;     // ground speed, units per second
    float jumpSpeed = 8.0f; // upward speed of a jump
    float gravity = 20.0f;  // units per second squared

private:
    glm::vec3 moveDirection{0.0f}; // the velocity, world axes, units per second

public:
    mallard::Ref<mallard::CharacterController> controller; // on the same object, fetched at start

    void start() override;
    void update() override;
};
