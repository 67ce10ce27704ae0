#include "player/PlayerMove.h"

#include "platform/core/Engine.h"
#include "platform/core/Needed.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/CharacterController.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(PlayerMove,
                         {.fields = {field<&PlayerMove::speed>("speed"), field<&PlayerMove::jumpSpeed>("jumpSpeed"),
                                     field<&PlayerMove::gravity>("gravity"),
                                     field<&PlayerMove::moveDirection>("moveDirection")}});

void PlayerMove::start() {
    controller = need<CharacterController>(*this, "the duck will not move");
}

void PlayerMove::update() {
    if (!controller) return;
    const TouchInput& input = engine().service<TouchInput>();
    const float dt = time().deltaTime;
    // The state after the last move; nothing moves the controller between the two questions the rule asks.
    const bool grounded = controller->isGrounded();
    moveDirection = transform().transformDirection({input.axis("Horizontal"), 0.0f, input.axis("Vertical")}) * speed;
    if (grounded && input.button("Jump")) moveDirection.y = jumpSpeed;
    // On the ground gravity counts in full: 300 gives -300, in the air at 0.02 s only -6. A jump
    // therefore rises only if jumpSpeed exceeds gravity.
    moveDirection.y -= grounded ? gravity : gravity * dt;
    controller->move(moveDirection * dt);
}
