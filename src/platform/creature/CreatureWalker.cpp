/*
 * Combines forward walking and falling into one character controller move per frame, using the
 * speed and sprint flag of the input controller. The vertical speed is the only motion state
 * carried between frames.
 */
#include "platform/creature/CreatureWalker.h"

#include "platform/core/Engine.h"
#include "platform/input/TouchInput.h"

namespace mallard {

MALLARD_DEFINE_COMPONENT(CreatureWalker, {.fields = {field<&CreatureWalker::gravity>("gravity")}});

void CreatureWalker::start() {
    controller_ = getComponent<CreatureInputController>();
    body_ = getComponent<CharacterController>();
    if (!controller_ || !body_)
        Log::error(describe() + ": needs a CreatureInputController and a CharacterController on its object");
}

void CreatureWalker::update() {
    const TouchInput* input = engine().findService<TouchInput>();
    // Without touch input gravity stops too, because the whole step is skipped.
    if (!controller_ || !body_ || !input) return;
    const float dt = time().deltaTime;
    const float speed = controller_->walkSpeed * (controller_->sprint ? controller_->sprintMultiplier : 1.0f);
    glm::vec3 forward = transform().forward();
    // Flattening and normalizing again keeps full walking speed when the creature is tilted; a
    // forward that points straight up or down leaves zero.
    forward.y = 0.0f;
    if (glm::dot(forward, forward) > 0.0f) forward = glm::normalize(forward);
    // Gravity accumulates while airborne and starts again from a small push once grounded.
    verticalSpeed_ = body_->isGrounded() ? -1.0f : verticalSpeed_ - gravity * dt;
    body_->move((forward * input->axis("Vertical") * speed + glm::vec3(0.0f, verticalSpeed_, 0.0f)) * dt);
}

} // namespace mallard
