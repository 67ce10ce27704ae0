#pragma once

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

#include <cstdint>

class EnemyAnimations;
class EnemyAttack;

namespace mallard {
class Animator;
class ClipPlayer;
} // namespace mallard

// An enemy's chase: inside the detection distance it faces its target and walks straight at it, without
// collision, until it is within the attack distance, where it starts an attack each time the time spent there
// exceeds its EnemyAttack's attackwait. The animation goes through the model's state-machine animator ("walk")
// or its clip player (the clips of EnemyAnimations).
class PlayerFind : public mallard::Component {
    MALLARD_COMPONENT(PlayerFind)

public:
    bool b_Animator = false;                      // the model's state-machine animator, else its clip player
    mallard::Ref<mallard::SceneObject> Player;    // the target
    mallard::Ref<mallard::SceneObject> mainModel; // carries the animator or the clip player
    int32_t DetectDistance = 0;                   // raised to MaxDist + 2 at start when below MaxDist
    int32_t MoveSpeed = 1;                        // units per second
    int32_t MaxDist = 10;
    int32_t MinDist = 2;    // attack distance
    float timer = 0.0f;     // seconds inside the attack distance since the last attack; leaving it keeps the count
    bool AnimSpped = false; // clip player only: the run clip plays at double speed

    void start() override;
    void update() override;

private:
    float distance() const;
    void chase();
    void attackWhenDue();
    // The animation steps of the two back ends; each reports a model without its player once and does nothing.
    void showStill();
    void showRunning();
    void showAttack();
    mallard::Animator* animator();
    mallard::ClipPlayer* clipPlayer();

    mallard::Ref<EnemyAttack> attack_;
    mallard::Ref<EnemyAnimations> clips_;
    mallard::LogOnce gaps_;
};
