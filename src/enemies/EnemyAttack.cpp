#include "enemies/EnemyAttack.h"

#include "enemies/EnemyAnimations.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/PlayerHealthBehaviour.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(EnemyAttack, {.fields = {field<&EnemyAttack::hitRange>("hitRange"),
                                                  field<&EnemyAttack::b_animator>("b_animator"),
                                                  field<&EnemyAttack::AttackSound>("AttackSound"),
                                                  field<&EnemyAttack::attackwait>("attackwait"),
                                                  field<&EnemyAttack::attackDamage>("attackDamage"),
                                                  field<&EnemyAttack::mainModel>("mainModel").required()},
                                       .methods = {method<&EnemyAttack::f_Attack>("f_Attack")}});

namespace {

constexpr float kRayRise = 0.5f; // the ray starts this far above the enemy's position
constexpr float kAttackVolume = 1.0f;
constexpr const char* kAttackState = "IdleFlapWings";

// The tag only admits a target; damage() still needs a PlayerHealthBehaviour on that same object.
bool attackable(const SceneObject& object) {
    return object.tag == "Player" || object.tag == "Ally";
}

} // namespace

void EnemyAttack::f_Attack() {
    playAttackAnimation();
    const glm::vec3 origin = transform().position() + glm::vec3(0.0f, kRayRise, 0.0f);
    // The ray skips the collider that contains its origin: the enemy's own.
    const auto found =
        engine().service<PhysicsWorld>().raycast(origin, transform().forward(), static_cast<float>(hitRange));
    // Overwritten on a miss as well, so an object from an earlier attack never lingers in hit.
    hit = found.value_or(RaycastHit{});
    if (found && found->object && attackable(*found->object)) damage(*found->object);
}

void EnemyAttack::playAttackAnimation() {
    if (!mainModel) {
        gaps_.error(describe() + " has no mainModel; the attack plays no animation");
        return;
    }
    if (b_animator) {
        if (auto* animator = mainModel->getComponent<Animator>())
            animator->play(kAttackState);
        else
            gaps_.error(describe() + ": its mainModel has no Animator; the attack plays no animation");
        return;
    }
    auto* player = mainModel->getComponent<ClipPlayer>();
    if (!player) gaps_.error(describe() + ": its mainModel has no ClipPlayer; the attack plays no animation");
    auto* clips = clips_.find(*this);
    if (player && clips) player->crossFade(clips->attack.name);
}

void EnemyAttack::damage(SceneObject& target) {
    auto* health = target.getComponent<PlayerHealthBehaviour>();
    if (!health) {
        gaps_.error(describe() + " hit " + target.name + ", which has no PlayerHealthBehaviour; no damage is dealt");
        return;
    }
    health->TakeDamage(attackDamage);
    if (AttackSound.empty()) return;
    if (auto* source = sound_.find(*this)) source->playOneShot(AttackSound, kAttackVolume);
}
