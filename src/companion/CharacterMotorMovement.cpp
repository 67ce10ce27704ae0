#include "companion/CharacterMotorMovement.h"

#include "platform/core/Engine.h"
#include "platform/core/Needed.h"
#include "platform/input/EngineInput.h"
#include "platform/physics/CharacterController.h"

using namespace mallard;

using CM = CharacterMotorMovement;
MALLARD_DEFINE_COMPONENT(CharacterMotorMovement,
                         {.fields = {field<&CM::speed>("speed"), field<&CM::jumpSpeed>("jumpSpeed"),
                                     field<&CM::gravity>("gravity"), field<&CM::moveDirection>("moveDirection"),
                                     field<&CM::controller>("controller")}});

void CharacterMotorMovement::start() {
    controller = need<CharacterController>(*this, "the body will not move");
}

// The jump reads the engine's own button, not the touch control's: on a bare touch screen the mate never jumps.
void CharacterMotorMovement::update() {
    // Without a controller the velocity stays untouched as well, so no fall speed gathers.
    if (!controller) return;
    const float dt = time().deltaTime;
    // The jump replaces the vertical speed before gravity is taken off: with the defaults and a
    // 0.02 s frame, 8 becomes 7.6 and the body rises 0.152 units.
    if (controller->isGrounded() && engine().service<EngineInput>().button("Jump")) moveDirection.y = jumpSpeed;
    moveDirection.y -= gravity * dt;
    controller->move(moveDirection * dt);
}
