#include "companion/PlayerFollow.h"

#include "enemies/EnemyAnimations.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "player/PlayerController.h"
#include "player/PlayerMove.h"

#include <glm/geometric.hpp>

using namespace mallard;

using PF = PlayerFollow;
MALLARD_DEFINE_COMPONENT(PlayerFollow,
                         {.fields = {field<&PF::b_Animator>("b_Animator"), field<&PF::Player>("Player"),
                                     field<&PF::mainModel>("mainModel"), field<&PF::MoveSpeed>("MoveSpeed"),
                                     field<&PF::MinDist>("MinDist"), field<&PF::DetectDistance>("DetectDistance")}});

// The first animation request comes before the distance test, so a follower that stands ends its frame on idle
// (clip mode) or with "run" false (animator mode).
void PlayerFollow::update() {
    if (!Player) return;
    catchUp();
    if (b_Animator)
        setLocomotionBools();
    else
        fadeToIdle();
    transform().lookAt(Player->transform().position());
    if (glm::distance(transform().position(), Player->transform().position()) < static_cast<float>(MinDist)) {
        if (!b_Animator)
            fadeToIdle();
        else if (Animator* bools = animator())
            bools->setBool("run", false);
        return;
    }
    moveTowardsPlayer();
    if (b_Animator)
        setLocomotionBools();
    else
        playRun();
}

Animator* PlayerFollow::animator() {
    return modelPart<Animator>("Animator");
}

void PlayerFollow::catchUp() {
    const glm::vec3 target = Player->transform().position();
    if (glm::distance(transform().position(), target) < DetectDistance) return;
    DetectDistance += kCatchUpGrowth;
    transform().setPosition(target + kCatchUpOffset);
}

// Straight towards the player's x and z at the follower's own height, never past that point.
void PlayerFollow::moveTowardsPlayer() {
    if (auto* move = Player->getComponent<PlayerMove>())
        MoveSpeed = move->speed;
    else
        gaps_.error(describe() + ": Player \"" + Player->path() + "\" has no PlayerMove; the follower keeps its speed");
    const glm::vec3 from = transform().position();
    const glm::vec3 player = Player->transform().position();
    const glm::vec3 to{player.x, from.y, player.z};
    const float step = MoveSpeed * time().deltaTime;
    const float left = glm::distance(from, to);
    transform().setPosition(left <= step ? to : from + (to - from) / left * step);
}

// "run" on land, "swiming" in the water.
void PlayerFollow::setLocomotionBools() {
    Animator* bools = animator();
    if (!bools) return;
    const bool swim = swimming();
    bools->setBool("run", !swim);
    bools->setBool("swiming", swim);
}

void PlayerFollow::fadeToIdle() {
    auto* player = modelPart<ClipPlayer>("ClipPlayer");
    EnemyAnimations* set = player ? clips() : nullptr;
    if (set) player->crossFade(set->idle.name);
}

// Played outright, not faded, swimming or not.
void PlayerFollow::playRun() {
    auto* player = modelPart<ClipPlayer>("ClipPlayer");
    EnemyAnimations* set = player ? clips() : nullptr;
    if (set) player->play(set->run.name);
}

// The shared flag of the water: raised by the player or an ally in it, wherever this follower stands.
bool PlayerFollow::swimming() {
    if (!PlayerController::Instance) {
        gaps_.error(describe() + ": no PlayerController has started; the follower counts as on land");
        return false;
    }
    return PlayerController::Instance->Swim;
}

EnemyAnimations* PlayerFollow::clips() {
    return clips_.find(*this);
}

template <class T> T* PlayerFollow::modelPart(const char* typeName) {
    if (!mainModel) {
        gaps_.error(describe() + ": mainModel is unset or gone; no animation is played");
        return nullptr;
    }
    auto* found = mainModel->getComponent<T>();
    if (!found)
        gaps_.error(describe() + ": mainModel \"" + mainModel->path() + "\" has no " + typeName +
                    "; no animation is played");
    return found;
}
