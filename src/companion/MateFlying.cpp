#include "companion/MateFlying.h"

#include "companion/CharacterMotorMovement.h"
#include "companion/PlayerFollow.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Needed.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"

using namespace mallard;

using MF = MateFlying;
MALLARD_DEFINE_COMPONENT(MateFlying, {.fields = {field<&MF::PlayerCamera>("PlayerCamera"),
                                                 field<&MF::controller>("controller"), field<&MF::speed>("speed")},
                                      .methods = {method<&MF::mate_f_Flying>("mate_f_Flying"),
                                                  method<&MF::mate_f_FlyingOut>("mate_f_FlyingOut"),
                                                  method<&MF::mate_f_FlyUp>("mate_f_FlyUp"),
                                                  method<&MF::mate_f_FlyDown>("mate_f_FlyDown")}});

namespace {

constexpr int32_t kFlightLayer = 1;

} // namespace

void MateFlying::start() {
    Instance = this;
    controller = need<CharacterController>(*this, "the mate cannot fly");
}

// Ends the landing signal once the body is down. After a landing ordered in the air, "flyingend"
// therefore stays true until the first update that finds the mate grounded.
void MateFlying::update() {
    if (!grounded()) return;
    if (Animator* bools = animator()) bools->setBool("flyingend", false);
}

// The mover keeps whatever vertical speed it has gathered: gravity 0 stops it growing, it does not clear it.
void MateFlying::mate_f_Flying() {
    Log::info("ma2e flying in fun");
    auto* follow = follow_.find(*this);
    Log::info(follow && follow->mainModel ? follow->mainModel->name : std::string("null"));
    Animator* bools = animator();
    if (bools) bools->setLayerWeight(kFlightLayer, 1.0f);
    if (CharacterMotorMovement* motor = mover()) motor->gravity = 0.0f;
    if (controller) controller->move(kTakeOffHop);
    if (!bools) return;
    bools->setBool("flyingend", false);
    bools->setBool("flyingstart", true);
}

// In the air the flight layer keeps its weight.
void MateFlying::mate_f_FlyingOut() {
    // Read once, so that gravity and layer weight follow the same answer.
    const bool onGround = grounded();
    CharacterMotorMovement* motor = mover();
    Animator* bools = animator();
    // In the air the stronger pull brings the mate down fast: half a second adds 50 units per
    // second of fall instead of 10.
    if (motor) motor->gravity = onGround ? kGroundGravity : kAirLandingGravity;
    if (!bools) return;
    bools->setBool("flyingend", true);
    if (onGround) bools->setLayerWeight(kFlightLayer, 0.0f);
}

// One call covers one frame's climb, so a steady rise needs a call every frame.
void MateFlying::mate_f_FlyUp() {
    if (controller) controller->move(glm::vec3(0.0f, 1.0f, 0.0f) * speed * time().deltaTime);
}

void MateFlying::mate_f_FlyDown() {
    if (controller) controller->move(glm::vec3(0.0f, -1.0f, 0.0f) * speed * time().deltaTime);
}

Animator* MateFlying::animator() {
    auto* follow = follow_.find(*this);
    return follow ? follow->animator() : nullptr;
}

CharacterMotorMovement* MateFlying::mover() {
    return motor_.find(*this);
}

// A mate without a controller counts as airborne.
bool MateFlying::grounded() {
    return controller && controller->isGrounded();
}
