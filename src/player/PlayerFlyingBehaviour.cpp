#include "player/PlayerFlyingBehaviour.h"

#include "companion/PlayerFollow.h"
#include "level_flow/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/creature/CreatureInputController.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "player/PlayerAnimationC.h"
#include "player/PlayerMove.h"

using namespace mallard;

using PFB = PlayerFlyingBehaviour;
MALLARD_DEFINE_COMPONENT(PlayerFlyingBehaviour,
                         {.fields = {field<&PFB::FlyIn>("FlyIn"), field<&PFB::FlyOut>("FlyOut"),
                                     field<&PFB::FlyUp>("FlyUp"), field<&PFB::FlyDown>("FlyDown"),
                                     field<&PFB::PlayerCamera>("PlayerCamera"), field<&PFB::controller>("controller"),
                                     field<&PFB::speed>("speed")},
                          .methods = {method<&PFB::f_Flying>("f_Flying"), method<&PFB::f_FlyingOut>("f_FlyingOut"),
                                      method<&PFB::FlyOutSingle>("FlyOutSingle"), method<&PFB::f_FlyUp>("f_FlyUp"),
                                      method<&PFB::f_FlyDown>("f_FlyDown")}});

namespace {

// An unset reference is skipped, so one missing control does not keep its partner from switching.
void setShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

void setShown(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject().setActive(shown);
}

} // namespace

void PlayerFlyingBehaviour::start() {
    // Replaces a controller assigned in the scene, with null when this object has none; grounded()
    // then stays false.
    controller = getComponent<CharacterController>();
}

// The grounded test follows the descent, so descending into the ground lands in the same frame. "flyingend" ends
// every grounded frame false; it stays true only after a landing ordered in the air, until the ground is reached.
void PlayerFlyingBehaviour::update() {
    const TouchInput& input = engine().service<TouchInput>();
    // With both buttons held, the two moves are equal and opposite, so they cancel unless
    // something blocks one.
    if (input.button("FlyUPButton")) f_FlyUp();
    if (input.button("FlyDownButton")) f_FlyDown();
    if (!grounded()) return;
    // Rewrites gravity 300 and walkSpeed 4 on each grounded frame, so other values set there do
    // not last. The mover's speed is not touched and stays at 4 after a flight.
    f_FlyingOut();
    if (Animator* bools = animator()) bools->setBool("flyingend", false);
}

void PlayerFlyingBehaviour::f_Flying() {
    showFlightControls(true);
    Animator* bools = animator();
    if (bools) bools->setLayerWeight(kFlightLayer, 1.0f);
    PlayerMove* move = groundMover();
    // PlayerMove rebuilds its vertical speed every frame, so with gravity 0 no earlier fall
    // carries over into the flight.
    if (move) move->gravity = kFlightGravity;
    // Lifts the duck off the ground; still grounded, it would be landed again by the next
    // update().
    if (CharacterController* body = capsule("take off")) body->move(kTakeOffHop);
    if (CreatureInputController* walker = creature()) walker->walkSpeed = kFlightWalkSpeed;
    if (move) move->speed = kFlightSpeed;
    if (bools) {
        // A landing ordered in the air may have left this true, so it is cleared before the start
        // is signalled.
        bools->setBool("flyingend", false);
        bools->setBool("flyingstart", true);
    }
    showClimbControls(true);
    setMateFollowing(false);
}

// Ordered in the air, the duck sinks under gravity 100 with the flight layer still weighted, and the next
// grounded frame completes the landing.
void PlayerFlyingBehaviour::f_FlyingOut() {
    // Read once, so gravity and layer weight follow the same answer within one call.
    const bool onGround = grounded();
    showFlightControls(false);
    // In the air PlayerMove scales gravity by frame time: 100 at 0.02 s gives a sinking speed of 2
    // units per second, which does not build up because it is recomputed each frame.
    if (PlayerMove* move = groundMover()) move->gravity = onGround ? kGroundGravity : kAirLandingGravity;
    Animator* bools = animator();
    if (bools) bools->setBool("flyingend", true);
    showClimbControls(false);
    if (onGround && bools) bools->setLayerWeight(kFlightLayer, 0.0f);
    if (CreatureInputController* walker = creature()) walker->walkSpeed = kLandedWalkSpeed;
    // Also runs for a landing ordered in the air, so the mate follows again while the duck is
    // still sinking.
    setMateFollowing(true);
}

// Resets only the two speeds, both to 4; gravity, buttons, animator and mate keep their state.
// Without a creature controller the mover's speed is left alone too.
void PlayerFlyingBehaviour::FlyOutSingle() {
    CreatureInputController* walker = creature();
    if (!walker) return;
    walker->walkSpeed = kLandedWalkSpeed;
    if (PlayerMove* move = groundMover()) move->speed = walker->walkSpeed;
}

void PlayerFlyingBehaviour::f_FlyUp() {
    // Scaled by frame time along the fixed vertical axis, whatever the duck's tilt: speed 1 at
    // 0.02 s climbs 0.02 units.
    if (CharacterController* body = capsule("climb"))
        body->move(glm::vec3(0.0f, 1.0f, 0.0f) * speed * time().deltaTime);
}

void PlayerFlyingBehaviour::f_FlyDown() {
    if (CharacterController* body = capsule("descend"))
        body->move(glm::vec3(0.0f, -1.0f, 0.0f) * speed * time().deltaTime);
}

void PlayerFlyingBehaviour::showFlightControls(bool inFlight) {
    if (!FlyIn || !FlyOut) gaps_.error(describe() + ": FlyIn or FlyOut is unset; the flight buttons are not swapped");
    setShown(FlyOut, inFlight);
    setShown(FlyIn, !inFlight);
}

void PlayerFlyingBehaviour::showClimbControls(bool shown) {
    if (!FlyUp || !FlyDown)
        gaps_.error(describe() + ": FlyUp or FlyDown is unset; the climb controls stay as they are");
    setShown(FlyUp, shown);
    setShown(FlyDown, shown);
}

// An inactive mate is left alone.
void PlayerFlyingBehaviour::setMateFollowing(bool following) {
    if (!GameManager::Instance || !GameManager::Instance->Mate) {
        gaps_.error(describe() + ": no GameManager with a Mate; the mate's following is not switched");
        return;
    }
    SceneObject& mate = *GameManager::Instance->Mate;
    if (!mate.activeSelf()) return;
    if (auto* follow = mateFollow_.find(*this, mate)) follow->setEnabled(following);
}

Animator* PlayerFlyingBehaviour::animator() {
    auto* animation = animation_.find(*this);
    return animation ? animation->animator() : nullptr;
}

PlayerMove* PlayerFlyingBehaviour::groundMover() {
    return mover_.find(*this);
}

CreatureInputController* PlayerFlyingBehaviour::creature() {
    return creature_.find(*this);
}

// Reported when the duck is first asked to move: without a controller it never flies, so it never needs to land.
CharacterController* PlayerFlyingBehaviour::capsule(const char* action) {
    // The action text completes the logged sentence. Callers must test for null before moving.
    if (!controller) gaps_.error(describe() + " needs a CharacterController on its object; the duck cannot " + action);
    return controller.get();
}

bool PlayerFlyingBehaviour::grounded() {
    return controller && controller->isGrounded();
}
