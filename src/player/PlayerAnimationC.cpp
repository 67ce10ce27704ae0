#include "player/PlayerAnimationC.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/creature/CreatureInputController.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/CharacterController.h"
#include "player/PlayerController.h"

#include <string>

using namespace mallard;

using PA = PlayerAnimationC;
MALLARD_DEFINE_COMPONENT(
    PlayerAnimationC,
    {.fields = {field<&PA::b_Animator>("b_Animator"), field<&PA::runMaxAnimationSpeed>("runMaxAnimationSpeed"),
                field<&PA::backMaxAnimationSpeed>("backMaxAnimationSpeed"),
                field<&PA::sprintAnimationSpeed>("sprintAnimationSpeed"), field<&PA::mainModel>("mainModel"),
                field<&PA::idle>("idle"), field<&PA::walk>("walk"), field<&PA::run>("run"), field<&PA::jump>("jump"),
                field<&PA::die>("die"), field<&PA::attack>("attack"), field<&PA::specialAttack>("specialAttack")},
     .methods = {method<&PA::AnimationSpeedSet>("AnimationSpeedSet"), method<&PA::AnimPlay>("AnimPlay")}});

namespace {

// The stick's forward bands, compared as floats: exactly 0.9 is neither slow nor fast and counts as standing.
constexpr float kSlowAbove = 0.01f;
constexpr float kFastAbove = 0.9f;
// Backwards is compared in double precision, so -0.01f (a little above -0.01) is not backwards.
constexpr double kBackwardsBelow = -0.01;

bool forwardSlow(float v) {
    return v > kSlowAbove && v < kFastAbove;
}

bool forwardFast(float v) {
    return v > kFastAbove;
}

} // namespace

void PlayerAnimationC::start() {
    if (!player) player = &gameObject();
    if (!mainModel) mainModel = &gameObject();
    AnimationSpeedSet();
}

// The reset comes first, so that in the air the frame ends on it: "run" false, or a fade to the run clip.
void PlayerAnimationC::update() {
    if (time().timeScale == 0.0f) return;
    if (b_Animator) {
        if (Animator* bools = animator()) bools->setBool("run", false);
    } else if (ClipPlayer* clips = clipPlayer()) {
        clips->crossFade(run.name);
    }
    moveVertical = engine().service<TouchInput>().axis("Vertical");
    if (!touchedGround()) return;
    if (b_Animator)
        chooseBools(moveVertical);
    else
        chooseClip(moveVertical);
}

void PlayerAnimationC::AnimationSpeedSet() {
    if (b_Animator) {
        if (Animator* bools = animator()) bools->setSpeed(runMaxAnimationSpeed);
    } else if (ClipPlayer* clips = clipPlayer()) {
        clips->setSpeed(run.name, runMaxAnimationSpeed);
    }
}

// Plays the death clip on the clip player whatever the mode.
void PlayerAnimationC::AnimPlay() {
    Log::info("kjas");
    if (ClipPlayer* clips = clipPlayer()) clips->play(die.name);
}

ClipPlayer* PlayerAnimationC::clipPlayer() {
    return modelComponent<ClipPlayer>("ClipPlayer");
}

Animator* PlayerAnimationC::animator() {
    return modelComponent<Animator>("Animator");
}

template <class T> T* PlayerAnimationC::modelComponent(std::string_view typeName) {
    if (!mainModel) {
        gaps_.error(describe() + ": mainModel is unset or gone; no animation is played");
        return nullptr;
    }
    T* found = mainModel->getComponent<T>();
    if (!found)
        gaps_.error(describe() + ": mainModel \"" + mainModel->path() + "\" has no " + std::string(typeName) +
                    "; its animations are not played");
    return found;
}

void PlayerAnimationC::chooseClip(float v) {
    ClipPlayer* clips = clipPlayer();
    if (!clips) return;
    if (forwardSlow(v))
        clips->crossFade(walk.name);
    else if (forwardFast(v) && sprinting())
        clips->crossFade(run.name);
    else if (forwardFast(v))
        clips->crossFade(walk.name);
    else
        clips->crossFade(idle.name); // backwards too
}

// Each row sets its bools in the game's order; the bools a row leaves out keep their values.
void PlayerAnimationC::chooseBools(float v) {
    Animator* bools = animator();
    if (!bools) return;
    const bool swim = swimming();
    if (forwardSlow(v)) {
        bools->setBool("walk", !swim);
        bools->setBool("swiming", swim);
    } else if (forwardFast(v) && sprinting()) {
        bools->setBool("walk", false);
        bools->setBool("run", !swim);
        bools->setBool("swiming", swim);
    } else if (forwardFast(v)) {
        if (swim) bools->setBool("walk", false);
        bools->setBool("swiming", swim);
        if (!swim) bools->setBool("walk", true);
    } else if (static_cast<double>(v) < kBackwardsBelow) {
        // Backwards walks on land, where the clip mode shows idle.
        bools->setBool("swiming", swim);
        if (!swim) bools->setBool("walk", true);
    } else {
        // Standing: on land only "walk" is cleared, in the water only "swiming".
        bools->setBool(swim ? "swiming" : "walk", false);
    }
}

bool PlayerAnimationC::touchedGround() {
    auto* controller = player ? capsule_.find(*this, *player) : nullptr;
    if (!player) gaps_.error(describe() + ": player is unset; the duck counts as in the air");
    return controller && has(controller->collisionFlags(), CollisionFlags::Below);
}

bool PlayerAnimationC::sprinting() {
    auto* creature = creature_.find(*this);
    return creature && creature->sprint;
}

bool PlayerAnimationC::swimming() {
    if (!PlayerController::Instance) {
        gaps_.error(describe() + ": no PlayerController has started; the duck counts as on land");
        return false;
    }
    return PlayerController::Instance->Swim;
}
