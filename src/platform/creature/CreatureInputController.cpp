/*
 * Turns the touch axes and the walking settings into a world velocity on request; it keeps no
 * state between calls and moves nothing itself.
 */
#include "platform/creature/CreatureInputController.h"

#include "platform/core/Engine.h"
#include "platform/input/TouchInput.h"

#include <glm/geometric.hpp>

namespace mallard {

MALLARD_DEFINE_COMPONENT(CreatureInputController,
                         {.fields = {field<&CreatureInputController::mainModel>("mainModel"),
                                     field<&CreatureInputController::sprint>("sprint"),
                                     field<&CreatureInputController::walkSpeed>("walkSpeed"),
                                     field<&CreatureInputController::sprintMultiplier>("sprintMultiplier")}});

glm::vec3 CreatureInputController::desiredVelocity() const {
    const TouchInput* input = engine().findService<TouchInput>();
    if (!input) return glm::vec3(0.0f);
    glm::vec3 local(input->axis("Horizontal"), 0.0f, input->axis("Vertical"));
    // A joystick pushed into a corner asks for full speed, not more.
    if (glm::length(local) > 1.0f) local = glm::normalize(local);
    // Rotation alone is applied, so the creature's scale does not change its speed. With the
    // defaults, a stick at (1, 1) is first cut to length 1 and gives 4 metres per second, or 6
    // while sprinting.
    return transform().transformDirection(local) * walkSpeed * (sprint ? sprintMultiplier : 1.0f);
}

} // namespace mallard
