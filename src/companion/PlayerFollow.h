#pragma once

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Needed.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace mallard {
class Animator;
class ClipPlayer;
} // namespace mallard
class EnemyAnimations;

// Walks, runs or swims after the player on its own: a catch-up jump beside the player when left far behind (each
// one makes the next need 50 more units), facing the player, and moving straight towards it at the player's own
// ground speed while keeping its height. The player's flight switches it off at take-off and on at landing.
// b_Animator chooses how mainModel is driven: its animator's bools "run" and "swiming" (true) or its clip player
// with the idle and run clips of the EnemyAnimations on this object (false).
class PlayerFollow : public mallard::Component {
    MALLARD_COMPONENT(PlayerFollow)

    // Where a catch-up jump puts the follower, from the player, in world axes whatever the player faces.
    static constexpr glm::vec3 kCatchUpOffset{2.0f, 0.0f, 4.0f};
    // How much further the next catch-up jump needs the follower to fall behind.
    static constexpr float kCatchUpGrowth = 50.0f;

private:
    bool b_Animator = false;

public:
    mallard::Ref<mallard::SceneObject> Player;    // the body to follow; carries PlayerMove
    mallard::Ref<mallard::SceneObject> mainModel; // carries the clip player or animator
    float MoveSpeed = 1.0f;                       // units per second; the player's speed once the follower moves
    int32_t MinDist = 2;                          // closer than this the follower stands
    float DetectDistance = 0.0f;                  // this far behind, it jumps beside the player

    void update() override;

    // The animator on mainModel, which the mate's flight drives too; null (logged once) when there is none.
    mallard::Animator* animator();

private:
    void catchUp();
    void moveTowardsPlayer();
    void setLocomotionBools();
    void fadeToIdle();
    void playRun();
    bool swimming();
    EnemyAnimations* clips();
    template <class T> T* modelPart(const char* typeName);

    mallard::LogOnce gaps_;
    mallard::Needed<EnemyAnimations> clips_{"no clip is played"};
};
