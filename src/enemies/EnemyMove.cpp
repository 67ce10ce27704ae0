#include "enemies/EnemyMove.h"

#include "platform/core/Engine.h"
#include "platform/core/Needed.h"
#include "platform/input/EngineInput.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/CharacterController.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(EnemyMove,
                         {.fields = {field<&EnemyMove::speed>("speed"), field<&EnemyMove::jumpSpeed>("jumpSpeed"),
                                     field<&EnemyMove::gravity>("gravity"),
                                     field<&EnemyMove::controller>("controller")}});

void EnemyMove::start() {
    controller = need<CharacterController>(*this, "the enemy will not move");
}

void EnemyMove::update() {
    if (!controller) return;
    if (controller->isGrounded()) {
        const EngineInput& axes = engine().service<EngineInput>();
        moveDirection = transform().transformDirection({axes.axis("Horizontal"), 0.0f, axes.axis("Vertical")}) * speed;
        if (engine().service<TouchInput>().button("Jump")) moveDirection.y = jumpSpeed;
    }
    const float dt = time().deltaTime;
    // Applied on the ground too: with gravity 20 and a 0.02 s frame, a vertical speed of 0 becomes
    // -0.4, a step of -0.008 units.
    moveDirection.y -= gravity * dt;
    controller->move(moveDirection * dt);
}
