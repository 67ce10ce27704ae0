#pragma once

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Needed.h"
#include "platform/core/Ref.h"

namespace mallard {
class Animator;
class Camera;
class CharacterController;
} // namespace mallard
class CharacterMotorMovement;
class PlayerFollow;

// The mate's own take-off, landing, climb and descent, mirroring the duck's flight. No code calls them: they are
// there for bindings in the scene. Its animator is the one on the mainModel of the PlayerFollow on this object;
// its gravity is that of the CharacterMotorMovement here.
class MateFlying : public mallard::Component {
    MALLARD_COMPONENT(MateFlying)

public:
    // The hop of a take-off: one controller move, not scaled by frame time.
    static constexpr glm::vec3 kTakeOffHop{0.0f, 2.0f, 0.0f};
    // The mover's gravity after a landing on the ground, and after one ordered in the air.
    static constexpr float kGroundGravity = 20.0f;
    static constexpr float kAirLandingGravity = 100.0f;

    // Set when the component starts; nothing reads it.
    static inline mallard::Ref<MateFlying> Instance;

    mallard::Ref<mallard::Camera> PlayerCamera;            // kept for the scene; nothing reads it
    mallard::Ref<mallard::CharacterController> controller; // on the same object, fetched at start
    float speed = 1.0f;                                    // climb and descent, units per second

    void start() override;
    void update() override;

    void mate_f_Flying();
    void mate_f_FlyingOut();
    void mate_f_FlyUp();
    void mate_f_FlyDown();

private:
    mallard::Animator* animator();
    CharacterMotorMovement* mover();
    bool grounded();

    mallard::LogOnce gaps_;
    mallard::Needed<PlayerFollow> follow_{"the mate's flight plays no animation"};
    mallard::Needed<CharacterMotorMovement> motor_{"its gravity is not switched"};
};
