#include "player/AttackBehaviour.h"

#include "enemies/HealthBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/PlayerAnimationC.h"

using namespace mallard;

using AB = AttackBehaviour;
// AttackWait, AttackHitWait and MeleeBullet are also passed to invoke as strings, so renaming one
// means changing its entry here and the call together.
MALLARD_DEFINE_COMPONENT(AttackBehaviour,
                         {.fields = {field<&AB::b_Animator>("b_Animator"), field<&AB::hitRange>("hitRange"),
                                     field<&AB::specialRange>("specialRange"), field<&AB::attack>("attack"),
                                     field<&AB::attackwait>("attackwait"), field<&AB::attackDamage>("attackDamage"),
                                     field<&AB::specialDamage>("specialDamage"), field<&AB::SpecialMele>("SpecialMele"),
                                     field<&AB::Attacksound>("Attacksound"), field<&AB::SpecialSound>("SpecialSound")},
                          .methods = {method<&AB::Attack>("Attack"), method<&AB::SpecialAttack>("SpecialAttack"),
                                      method<&AB::AttackWait>("AttackWait"),
                                      method<&AB::AttackHitWait>("AttackHitWait"),
                                      method<&AB::MeleeBullet>("MeleeBullet")}});

// A normal attack sets the busy flag, so the special attack never starts in the same frame.
void AttackBehaviour::update() {
    const TouchInput& input = engine().service<TouchInput>();
    if (input.buttonDown("Fire1") && !attack) {
        playAttackClip(&PlayerAnimationC::attack);
        playSound(Attacksound);
        Attack();
    }
    // The flag is read again here, after Attack() may have set it. Unlike the normal attack, this
    // one makes no sound at the press; MeleeBullet plays it at the release.
    if (input.buttonDown("Fire2") && !attack) {
        playAttackClip(&PlayerAnimationC::specialAttack);
        SpecialAttack();
    }
}

void AttackBehaviour::Attack() {
    attack = true;
    invoke<&AttackBehaviour::AttackWait>(attackwait);
    invoke<&AttackBehaviour::AttackHitWait>(kHitCheckSeconds);
}

void AttackBehaviour::SpecialAttack() {
    attack = true;
    invoke<&AttackBehaviour::AttackWait>(attackwait);
    invoke<&AttackBehaviour::MeleeBullet>(kReleaseSeconds);
}

void AttackBehaviour::AttackWait() {
    attack = false;
}

// Where the duck stands and faces now, not at the press. The cast skips the duck's own capsule, which it starts
// inside; the first thing it meets decides, so a wall in front shields an enemy behind it.
void AttackBehaviour::AttackHitWait() {
    auto* capsule = capsule_.find(*this);
    if (!capsule) return;
    const glm::vec3 origin = transform().position() + glm::vec3(0.0f, kCastRaise, 0.0f);
    hit = engine().service<PhysicsWorld>().sphereCast(origin, transform().forward(), capsule->radius,
                                                      static_cast<float>(hitRange));
    if (!hit || !hit->object || !hit->object->compareTag("Enemy")) return;
    auto* health = hit->object->getComponent<HealthBehaviour>();
    if (!health) {
        gaps_.error(describe() + ": the enemy \"" + hit->object->path() + "\" has no HealthBehaviour to damage");
        return;
    }
    health->TakeDamage(attackDamage);
}

void AttackBehaviour::MeleeBullet() {
    playSound(SpecialSound);
    // The copy gets only a place and a facing; neither specialRange nor specialDamage is handed to
    // it.
    engine().instantiate(SpecialMele, transform().position(), transform().rotation());
}

// The clip's name is the state's name in animator mode.
void AttackBehaviour::playAttackClip(ClipAsset PlayerAnimationC::*clipField) {
    auto* clips = animation_.find(*this);
    if (!clips) return;
    const ClipAsset& clip = clips->*clipField;
    if (b_Animator) {
        if (Animator* states = clips->animator()) states->play(clip.name);
    } else if (ClipPlayer* player = clips->clipPlayer()) {
        player->play(clip.name);
        player->setLayer(clip.name, kAttackLayer);
    }
}

void AttackBehaviour::playSound(const SoundAsset& sound) {
    if (auto* source = sound_.find(*this)) source->playOneShot(sound, 1.0f);
}
