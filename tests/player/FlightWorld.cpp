/*
 * Assembles the scene the flight tests start from: a grounded duck with mover, animation and
 * flight component, four flight controls, a following mate, a manager and the water flag. The
 * constructor wires the references between them by hand. It calls no step itself, so tests can
 * still change fields before the components start. The destructor clears the static instances
 * again.
 */
#include "FlightWorld.h"

#include "companion/PlayerFollow.h"
#include "enemies/EnemyAnimations.h"
#include "level_flow/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/ui/Button.h"
#include "player/PlayerAnimationC.h"
#include "player/PlayerController.h"
#include "player/PlayerFlyingBehaviour.h"
#include "player/PlayerMove.h"

namespace mallard::test {

FlightWorld::FlightWorld(float dt) : DuckWorld(dt) {
    duck_ = &standing("Duck");
    SceneObject& body = duck_->gameObject();
    move_ = &body.addComponent<PlayerMove>();
    SceneObject& model = modelOf(*duck_);
    animator_ = &model.addComponent<Animator>();
    animator_->parameters = {"run", "walk", "swiming", "flyingstart", "flyingend"};
    AnimatorState idle, fly;
    idle.name = "Idle";
    fly.name = "Fly";
    fly.layer = 1;
    animator_->states = {idle, fly};
    auto& animation = body.addComponent<PlayerAnimationC>();
    animation.b_Animator = true;
    animation.mainModel = &model;
    flight_ = &body.addComponent<PlayerFlyingBehaviour>();
    SceneObject& controls = object("Controls");
    flyIn_ = &object("FlyIn", &controls).addComponent<Button>();
    flyOut_ = &object("FlyOut", &controls).addComponent<Button>();
    flyOut_->gameObject().setActive(false);
    flyUp_ = &object("FlyUp", &controls);
    flyUp_->setActive(false);
    flyDown_ = &object("FlyDown", &controls);
    flyDown_->setActive(false);
    flight_->FlyIn = flyIn_;
    flight_->FlyOut = flyOut_;
    flight_->FlyUp = flyUp_;
    flight_->FlyDown = flyDown_;

    mate_ = &object("Mate");
    mate_->tag = "Ally";
    mate_->transform().localPosition = {3.0f, 0.85f, 0.0f};
    auto& clips = mate_->addComponent<EnemyAnimations>();
    clips.idle = {"idle"};
    clips.run = {"run"};
    SceneObject& mateModel = object("MateModel", mate_);
    mateModel.addComponent<ClipPlayer>().clips = {{"idle"}, {"run"}};
    follow_ = &mate_->addComponent<PlayerFollow>();
    follow_->Player = &body;
    follow_->mainModel = &mateModel;
    // The mate stands 3 units away, so a range of 100 leaves room for the duck to fly far off.
    follow_->DetectDistance = 100.0f;

    // The manager only lends the mate: it never starts.
    SceneObject& manager = object("Manager");
    // Switched off before the component is added, so that stepping does not start the manager;
    // Instance is therefore set by hand below.
    manager.setActive(false);
    auto& gm = manager.addComponent<GameManager>();
    gm.Mate = mate_;
    GameManager::Instance = &gm;

    // The water's swimming flag, which the duck's animation and the follower read; no trigger volume here.
    water_ = &object("Water").addComponent<PlayerController>();
    water_->GameManage = &manager;
    water_->Player = &body;
}

FlightWorld::~FlightWorld() {
    // These handles are static and outlive the world. Left set, they would carry over into the
    // next test of the same process.
    GameManager::Instance = {};
    PlayerController::Instance = {};
}

float FlightWorld::height() const {
    // Measured at the transform, which rests near 0.85 on the floor rather than at 0.
    return duck_->transform().position().y;
}

} // namespace mallard::test
