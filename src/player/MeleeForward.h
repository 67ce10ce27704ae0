#pragma once

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

#include <cstdint>

// The duck's special-attack projectile, on the template the attack copies. It flies straight along the facing
// it was made with and damages the first enemy whose collider enters its trigger volume, leaving the enemy's hit
// effect there; other colliders do not stop it. It lives until that hit or the end of its lifetime.
class MeleeForward : public mallard::Component {
    MALLARD_COMPONENT(MeleeForward)

private:
    int32_t MoveSpeed = 0;          // units per second
    float WaitBeforeDestroy = 1.0f; // lifetime, seconds
    int32_t Demage = 0;             // dealt to the enemy hit

public:
    void start() override;
    void update() override;
    void onTriggerEnter(mallard::SceneObject& other) override;

    // Removes the projectile once its lifetime is over.
    mallard::Routine DestroyIfOn();

private:
    mallard::LogOnce gaps_;
};
