#include "player/MeleeForward.h"

#include "enemies/HealthBehaviour.h"
#include "platform/core/Engine.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(MeleeForward, {.fields = {field<&MeleeForward::MoveSpeed>("MoveSpeed"),
                                                   field<&MeleeForward::WaitBeforeDestroy>("WaitBeforeDestroy"),
                                                   field<&MeleeForward::Demage>("Demage")},
                                        .methods = {method<&MeleeForward::DestroyIfOn>("DestroyIfOn")}});

void MeleeForward::start() {
    startRoutine(DestroyIfOn());
}

void MeleeForward::update() {
    transform().translate(transform().forward() * time().deltaTime * static_cast<float>(MoveSpeed));
}

// A projectile that has hit is spent: a second enemy entering in the same physics step, before the removal at
// the end of the frame, is not damaged too.
void MeleeForward::onTriggerEnter(SceneObject& other) {
    if (!other.compareTag("Enemy") || gameObject().isDestructionPending()) return;
    auto* health = other.getComponent<HealthBehaviour>();
    if (!health) {
        gaps_.error(describe() + ": the enemy \"" + other.path() + "\" has no HealthBehaviour to damage");
        return;
    }
    health->TakeDamage(Demage);
    engine().instantiate(health->HitEffect, other.transform().position(), other.transform().rotation());
    engine().destroy(gameObject());
}

Routine MeleeForward::DestroyIfOn() {
    co_await wait_seconds(WaitBeforeDestroy);
    engine().destroy(gameObject());
}
