#pragma once

#include "DuckWorld.h"

namespace mallard {
class Animator;
class Button;
} // namespace mallard
class GameManager;
class PlayerFlyingBehaviour;
class PlayerController;
class PlayerFollow;
class PlayerMove;

namespace mallard::test {

// A duck standing on the floor, ready to fly: its mover, its animation in animator mode with a flight layer, the
// flight component with its four controls as on the ground, and the level's manager (not started) holding an
// active mate whose follower follows the duck, and the water's swimming flag.
class FlightWorld : public DuckWorld {
public:
    explicit FlightWorld(float dt = 1.0f / 60.0f);
    ~FlightWorld() override;

    CharacterController& duck() { return *duck_; }
    PlayerMove& move() { return *move_; }
    PlayerFlyingBehaviour& flight() { return *flight_; }
    Animator& animator() { return *animator_; }
    SceneObject& mate() { return *mate_; }
    PlayerFollow& follow() { return *follow_; }
    Button& flyIn() { return *flyIn_; }
    Button& flyOut() { return *flyOut_; }
    SceneObject& flyUp() { return *flyUp_; }
    SceneObject& flyDown() { return *flyDown_; }

    PlayerController& water() { return *water_; }

    float height() const;

private:
    CharacterController* duck_ = nullptr;
    PlayerMove* move_ = nullptr;
    PlayerFlyingBehaviour* flight_ = nullptr;
    Animator* animator_ = nullptr;
    SceneObject* mate_ = nullptr;
    PlayerFollow* follow_ = nullptr;
    Button* flyIn_ = nullptr;
    Button* flyOut_ = nullptr;
    SceneObject* flyUp_ = nullptr;
    SceneObject* flyDown_ = nullptr;
    PlayerController* water_ = nullptr;
};

} // namespace mallard::test
