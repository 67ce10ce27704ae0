#include "enemies/HealthBehaviour.h"

#include "level_flow/GameManager.h"
#include "objectives/QuestGame.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

using namespace mallard;

using HB = HealthBehaviour;
MALLARD_DEFINE_COMPONENT(HealthBehaviour,
                         {.fields = {field<&HB::health>("health"), field<&HB::HealthBar>("HealthBar").required(),
                                     field<&HB::DeathBody>("DeathBody"), field<&HB::GM>("GM").required(),
                                     field<&HB::HitEffect>("HitEffect"), field<&HB::HurtSound>("HurtSound")},
                          .methods = {method<&HB::TakeDamage>("TakeDamage")}});

namespace {

constexpr float kHurtVolume = 1.0f;

} // namespace

void HealthBehaviour::TakeDamage(int32_t damageAmount) {
    if (dead_) return;
    if (!HurtSound.empty()) {
        if (auto* source = sound_.find(*this)) source->playOneShot(HurtSound, kHurtVolume);
    }
    health -= damageAmount;
    if (HealthBar)
        HealthBar->setValue(static_cast<float>(health));
    else
        gaps_.error(describe() + " has no HealthBar; its health is not shown");
    if (health <= 0) die();
}

void HealthBehaviour::die() {
    dead_ = true;
    if (HealthBar) {
        HealthBar->setValue(0.0f);
        HealthBar->gameObject().setActive(false);
    }
    if (!DeathBody.empty()) engine().instantiate(DeathBody, transform().position(), transform().rotation());
    // The kill still removes the enemy when the quest cannot hear of it: a body left standing would be worse.
    if (!GM)
        Log::error(describe() + " has no GM; the kill is not counted");
    else if (QuestGame* quest = need<QuestGame>(*this, GM->gameObject(), "the kill is not counted"))
        quest->RemaningEnemies();
    engine().destroy(gameObject());
}
