#include "enemies/PlayerFind.h"

#include "enemies/EnemyAnimations.h"
#include "enemies/EnemyAttack.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Needed.h"
#include "platform/core/Time.h"

#include <glm/geometric.hpp>

using namespace mallard;

using PF = PlayerFind;
MALLARD_DEFINE_COMPONENT(PlayerFind,
                         {.fields = {field<&PF::b_Animator>("b_Animator"), field<&PF::Player>("Player"),
                                     field<&PF::mainModel>("mainModel"), field<&PF::DetectDistance>("DetectDistance"),
                                     field<&PF::MoveSpeed>("MoveSpeed"), field<&PF::MaxDist>("MaxDist"),
                                     field<&PF::MinDist>("MinDist"), field<&PF::timer>("timer"),
                                     field<&PF::AnimSpped>("AnimSpped")}});

namespace {

constexpr const char* kWalk = "walk";
constexpr float kRunClipSpeed = 2.0f;
constexpr float kAttackHitDelaySeconds = 1.0f; // the animator's attack lands this long after it starts
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

} // namespace

void PlayerFind::start() {
    if (DetectDistance < MaxDist) DetectDistance = MaxDist + 2;
    attack_ = need<EnemyAttack>(*this, "the enemy will not attack");
    // Only an enemy that plays clips rather than an animator needs their names.
    clips_ = b_Animator ? getComponent<EnemyAnimations>() : need<EnemyAnimations>(*this, "its clips are not played");
}

void PlayerFind::update() {
    if (!Player) return;
    // Nothing moves between the measurements of a frame, so one serves all three.
    const float d = distance();
    if (d >= static_cast<float>(DetectDistance)) showStill();
    if (d > static_cast<float>(DetectDistance)) return;
    // Pitch included: an enemy tilts toward a target above or below it.
    transform().lookAt(Player->transform().position(), kWorldUp);
    if (d > static_cast<float>(MinDist))
        chase();
    else
        attackWhenDue();
}

float PlayerFind::distance() const {
    return glm::distance(transform().position(), Player->transform().position());
}

// Straight along the new forward axis, through whatever is in the way.
void PlayerFind::chase() {
    transform().translate(transform().forward() * (static_cast<float>(MoveSpeed) * time().deltaTime));
    showRunning();
}

void PlayerFind::attackWhenDue() {
    timer += time().deltaTime;
    if (!attack_) return;
    // "More than attackwait": a timer that a fixed dt has summed to within rounding of it has not passed it.
    if (static_cast<double>(timer) <= static_cast<double>(attack_->attackwait) + kTimeEpsilon) return;
    timer = 0.0f;
    showAttack();
}

void PlayerFind::showStill() {
    if (b_Animator) {
        if (Animator* a = animator()) a->setBool(kWalk, false);
    } else if (ClipPlayer* p = clipPlayer()) {
        p->crossFade(clips_->idle.name);
    }
}

void PlayerFind::showRunning() {
    if (b_Animator) {
        if (Animator* a = animator()) a->setBool(kWalk, true);
    } else if (ClipPlayer* p = clipPlayer()) {
        p->crossFade(clips_->run.name);
        if (AnimSpped) p->setSpeed(clips_->run.name, kRunClipSpeed);
    }
}

// The animator's attack lands a second after it starts, along the enemy's forward axis at that moment; the clip
// player's at once.
void PlayerFind::showAttack() {
    if (b_Animator) {
        if (Animator* a = animator()) a->setBool(kWalk, false);
        attack_->invoke<&EnemyAttack::f_Attack>(kAttackHitDelaySeconds);
    } else {
        if (ClipPlayer* p = clipPlayer()) p->crossFade(clips_->attack.name);
        attack_->f_Attack();
    }
}

Animator* PlayerFind::animator() {
    Animator* found = mainModel ? mainModel->getComponent<Animator>() : nullptr;
    if (!found) gaps_.error(describe() + ": its mainModel has no Animator; the chase is not animated");
    return found;
}

ClipPlayer* PlayerFind::clipPlayer() {
    ClipPlayer* found = mainModel ? mainModel->getComponent<ClipPlayer>() : nullptr;
    if (!found) gaps_.error(describe() + ": its mainModel has no ClipPlayer; the chase is not animated");
    return found && clips_ ? found : nullptr;
}
