#pragma once

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Needed.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <optional>

namespace mallard {
class AudioSource;
class CharacterController;
} // namespace mallard
class PlayerAnimationC;

// The duck's two attacks, on the player object. "Fire1": the attack clip and sound at once, and 0.6 s later a
// short sphere cast along the duck's facing at that moment that damages the first thing hit when it is an enemy.
// "Fire2": the special clip at once, and 1.2 s later a sound and a projectile copied where the duck then stands,
// facing where it then faces. One busy flag keeps the attacks from overlapping; only the delayed AttackWait
// clears it, and what an attack has already requested runs whatever happens later.
class AttackBehaviour : public mallard::Component {
    MALLARD_COMPONENT(AttackBehaviour)

public:
    // Seconds from the press to the normal attack's hit check, and to the projectile's release.
    static constexpr float kHitCheckSeconds = 0.6f;
    static constexpr float kReleaseSeconds = 1.2f;
    // The hit check casts from this far above the duck's position.
    static constexpr float kCastRaise = 0.3f;
    // The attack clips play over the locomotion of layer 0.
    static constexpr int32_t kAttackLayer = 1;

    bool b_Animator = false;  // attacks play as animator states (true) or as clips (false)
    int32_t hitRange = 1;     // length of the normal attack's sphere cast, units
    int32_t specialRange = 1; // kept for the scene; nothing reads it

private:
    std::optional<mallard::RaycastHit> hit; // the last normal attack's cast

public:
    bool attack = false;                // busy: from an attack's start until AttackWait runs
    float attackwait = 0.0f;            // seconds from an attack's start until the busy flag clears
    int32_t attackDamage = 0;           // of the normal attack
    int32_t specialDamage = 0;          // kept for the scene; the projectile carries its own damage
    mallard::TemplateAsset SpecialMele; // the projectile, carrying MeleeForward
    mallard::SoundAsset Attacksound;    // at the normal attack's start
    mallard::SoundAsset SpecialSound;   // at the projectile's release

    void update() override;

    void Attack();
    void SpecialAttack();
    void AttackWait();
    void AttackHitWait();
    void MeleeBullet();

private:
    // The attack or special-attack clip of the duck's animation.
    void playAttackClip(mallard::ClipAsset PlayerAnimationC::*clipField);
    void playSound(const mallard::SoundAsset& sound);

    mallard::LogOnce gaps_;
    mallard::Needed<mallard::CharacterController> capsule_{"the attack hits nothing"};
    mallard::Needed<PlayerAnimationC> animation_{"the attack clips are not played"};
    mallard::Needed<mallard::AudioSource> sound_{"its sounds are not played"};
};
