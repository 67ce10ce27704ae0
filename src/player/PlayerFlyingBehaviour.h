#pragma once

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Needed.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace mallard {
class Animator;
class Camera;
class CharacterController;
class CreatureInputController;
} // namespace mallard
class PlayerAnimationC;
class PlayerFollow;
class PlayerMove;

// The duck's flight, on the player object. It has no flag of its own: it switches the ground mover's values
// (gravity 0 keeps the duck at its height) and moves the duck itself only for the climb, the descent and the hop
// of a take-off. On every grounded frame it lands again, so a take-off that leaves the duck grounded is undone
// the next frame. It swaps the flight buttons, drives the flight layer of the duck's animator and stops the mate
// following while the duck flies. Levels without flight hide its take-off button and switch the component off
// for the whole stay.
class PlayerFlyingBehaviour : public mallard::Component {
    MALLARD_COMPONENT(PlayerFlyingBehaviour)

public:
    // The animator layer of the flight animations.
    static constexpr int32_t kFlightLayer = 1;
    // The hop of a take-off: one controller move, not scaled by frame time.
    static constexpr glm::vec3 kTakeOffHop{0.0f, 2.0f, 0.0f};
    // Mover and creature values of flight, of a landing on the ground and of one ordered in the air.
    static constexpr float kFlightGravity = 0.0f;
    static constexpr float kFlightSpeed = 4.0f;
    static constexpr float kFlightWalkSpeed = 6.0f;
    static constexpr float kGroundGravity = 300.0f;
    static constexpr float kAirLandingGravity = 100.0f;
    static constexpr float kLandedWalkSpeed = 4.0f;

    mallard::Ref<mallard::Button> FlyIn;                   // take-off button: shown on the ground, hidden in flight
    mallard::Ref<mallard::Button> FlyOut;                  // landing button: shown in flight, hidden on the ground
    mallard::Ref<mallard::SceneObject> FlyUp;              // the climb control, shown only in flight
    mallard::Ref<mallard::SceneObject> FlyDown;            // the descend control, shown only in flight
    mallard::Ref<mallard::Camera> PlayerCamera;            // kept for the scene; nothing reads it
    mallard::Ref<mallard::CharacterController> controller; // on the same object, fetched at start
    float speed = 1.0f;                                    // climb and descent, units per second

    void start() override;
    void update() override;

    void f_Flying();
    void f_FlyingOut();
    void FlyOutSingle();
    void f_FlyUp();
    void f_FlyDown();

private:
    void showFlightControls(bool inFlight);
    void showClimbControls(bool shown);
    void setMateFollowing(bool following);
    mallard::Animator* animator();
    PlayerMove* groundMover();
    mallard::CharacterController* capsule(const char* action);
    mallard::CreatureInputController* creature();
    bool grounded();

    mallard::LogOnce gaps_;
    mallard::Needed<PlayerAnimationC> animation_{"the flight layer is not driven"};
    mallard::Needed<PlayerFollow> mateFollow_{"the mate's following is not switched"};
    mallard::Needed<PlayerMove> mover_{"its speed and gravity are not switched"};
    mallard::Needed<mallard::CreatureInputController> creature_{"its walking speed is not switched"};
};
