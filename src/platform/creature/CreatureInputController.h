#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace mallard {

// What the player asks of a creature: the model object that shows it, whether it sprints and how fast it
// walks. The game reads mainModel and sprint and writes walkSpeed and mainModel; the motor raises sprint.
class CreatureInputController : public Component {
    MALLARD_COMPONENT(CreatureInputController)
public:
    Ref<SceneObject> mainModel; // the visible model object
    bool sprint = false;
    float walkSpeed = 4.0f;        // metres per second
    float sprintMultiplier = 1.5f; // speed factor while sprinting

    // The velocity the touch axes ask for, in world axes: ("Horizontal", 0, "Vertical") turned by the
    // creature's rotation, at walkSpeed (times sprintMultiplier while sprinting). Zero without touch input.
    glm::vec3 desiredVelocity() const;
};

} // namespace mallard
