/*
 * Each frame reads the touch service, turns the object by the horizontal axis and copies the
 * sprint button to the input controller found at start. Without that controller it still turns.
 */
#include "platform/creature/CreatureMotor.h"

#include "platform/core/Engine.h"
#include "platform/input/TouchInput.h"

#include <glm/gtc/quaternion.hpp>

namespace mallard {

MALLARD_DEFINE_COMPONENT(CreatureMotor,
                         {.executionOrder = -100, .fields = {field<&CreatureMotor::turnSpeed>("turnSpeed")}});

void CreatureMotor::start() {
    controller_ = getComponent<CreatureInputController>();
    if (!controller_)
        Log::error("CreatureMotor on \"" + gameObject().name +
                   "\": no CreatureInputController on its object, so sprint is not raised");
}

void CreatureMotor::update() {
    const TouchInput* input = engine().findService<TouchInput>();
    if (!input) {
        // The flag limits this to one message instead of one per frame.
        if (!reportedNoInput_)
            Log::error("CreatureMotor on \"" + gameObject().name + "\": the engine has no TouchInput service");
        reportedNoInput_ = true;
        return;
    }
    const float degrees = input->axis("Horizontal") * turnSpeed * time().deltaTime;
    if (degrees != 0.0f) {
        const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
        // Multiplying on the left turns about the world's vertical, even when the creature is
        // tilted. Half an axis at 120 degrees per second over 1/60 s gives 1 degree.
        transform().setRotation(turn * transform().rotation());
    }
    if (controller_) controller_->sprint = input->button("Sprint");
}

} // namespace mallard
