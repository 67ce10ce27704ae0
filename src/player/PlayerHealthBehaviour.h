#pragma once

#include "platform/core/Component.h"
#include "platform/core/Needed.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

#include <cstdint>

class GameManager;
namespace mallard {
class AudioSource;
}

// Health of the duck or of an ally that enemies attack: a filled bar, a short hurt flash on every hit, and a
// death that leaves a body behind, stops the level timer, hides the main camera and fails the level.
class PlayerHealthBehaviour : public mallard::Component {
    MALLARD_COMPONENT(PlayerHealthBehaviour)

public:
    static constexpr float kHurtSeconds = 0.5f;   // each hit's flash hides this long after that hit
    static constexpr float kRemoveSeconds = 0.2f; // the dead object goes this long after the fatal hit

    mallard::Ref<mallard::Image> hurt_image;
    float health = 100.0f;
    float MaxHealth = 100.0f; // health of a full bar
    mallard::Ref<mallard::Image> HealthBar;
    mallard::Ref<mallard::Image> PlayerHealthBack; // optional: shown on every hit; when set, death hides the bar
    mallard::TemplateAsset DeathBody;
    mallard::Ref<GameManager> GM;
    mallard::SoundAsset HurtSound; // optional; played on the AudioSource of this object

    void TakeDamage(int32_t damageAmount);

private:
    mallard::Routine hurt();
    void playHurtSound();
    void die();

    mallard::Needed<mallard::AudioSource> sound_{"its HurtSound is not played"};
    bool dead_ = false; // the death steps have run: later hits before removal change nothing
};
