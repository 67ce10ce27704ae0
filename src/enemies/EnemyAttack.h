#pragma once

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Needed.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>

class EnemyAnimations;
namespace mallard {
class AudioSource;
}

// One enemy attack: the attack animation, then a short ray straight ahead from half a unit above the enemy. The
// first thing the ray meets decides: the duck ("Player") or an ally ("Ally") takes the damage, anything else
// shields them.
class EnemyAttack : public mallard::Component {
    MALLARD_COMPONENT(EnemyAttack)

public:
    int32_t hitRange = 1; // length of the attack ray

private:
    mallard::RaycastHit hit; // the last attack ray's hit; empty when it met nothing

public:
    bool b_animator = false;         // the model's state-machine animator plays the attack, else its clip player
    mallard::SoundAsset AttackSound; // played when an attack lands
    float attackwait = 0.0f;         // seconds between attacks; the chase reads it
    int32_t attackDamage = 0;        // per landed attack
    mallard::Ref<mallard::SceneObject> mainModel;

    // Resolves one attack. The chase calls it directly or by name after a delay.
    void f_Attack();

private:
    void playAttackAnimation();
    void damage(mallard::SceneObject& target);

    mallard::LogOnce gaps_;
    mallard::Needed<EnemyAnimations> clips_{"the attack plays no animation"};
    mallard::Needed<mallard::AudioSource> sound_{"its AttackSound is not played"};
};
