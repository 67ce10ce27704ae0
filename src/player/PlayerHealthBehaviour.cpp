#include "player/PlayerHealthBehaviour.h"

#include "level_flow/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

#include <cassert>

using namespace mallard;

using PH = PlayerHealthBehaviour;
MALLARD_DEFINE_COMPONENT(PlayerHealthBehaviour,
                         {.fields = {field<&PH::hurt_image>("hurt_image").required(), field<&PH::health>("health"),
                                     field<&PH::MaxHealth>("MaxHealth"), field<&PH::HealthBar>("HealthBar").required(),
                                     field<&PH::PlayerHealthBack>("PlayerHealthBack"),
                                     field<&PH::DeathBody>("DeathBody"), field<&PH::GM>("GM").required(),
                                     field<&PH::HurtSound>("HurtSound")},
                          .methods = {method<&PH::TakeDamage>("TakeDamage")}});

namespace {

constexpr float kHurtVolume = 1.0f;

} // namespace

void PlayerHealthBehaviour::TakeDamage(int32_t damageAmount) {
    // A hit after the fatal one, before the body is removed, must not die a second time: it changes nothing.
    if (dead_) return;
    assert(hurt_image && HealthBar && "PlayerHealthBehaviour.hurt_image and HealthBar are required");
    if (!HurtSound.empty()) playHurtSound();
    health -= static_cast<float>(damageAmount);
    hurt_image->gameObject().setActive(true);
    startRoutine(hurt());
    if (PlayerHealthBack) PlayerHealthBack->gameObject().setActive(true);
    HealthBar->setFillAmount(health / MaxHealth);
    if (health <= 0.0f) die();
}

// Each hit hides the flash 0.5 s after itself, even when a later hit showed it again.
Routine PlayerHealthBehaviour::hurt() {
    co_await wait_seconds(kHurtSeconds);
    if (hurt_image) hurt_image->gameObject().setActive(false);
}

void PlayerHealthBehaviour::playHurtSound() {
    if (auto* source = sound_.find(*this)) source->playOneShot(HurtSound, kHurtVolume);
}

void PlayerHealthBehaviour::die() {
    dead_ = true;
    if (PlayerHealthBack) {
        HealthBar->setFillAmount(0.0f);
        HealthBar->gameObject().setActive(false);
    }
    engine().instantiate(DeathBody, transform().position(), transform().rotation());
    assert(GM && "PlayerHealthBehaviour.GM is required");
    // The timer can no longer end the level: the failure below is its end.
    GM->TimeBool = false;
    assert(GM->MainCamera && "GameManager.MainCamera is required");
    GM->MainCamera->gameObject().setActive(false);
    GM->ShowFailedBox();
    engine().destroy(gameObject(), kRemoveSeconds);
}
