#pragma once

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Needed.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

#include <cstdint>

class GameManager;
namespace mallard {
class AudioSource;
}

// An enemy's hit points, shown on a slider. Every hit plays the hurt sound; the fatal one leaves a dead body,
// reports the kill to the quest on the manager object and removes the enemy at the end of the frame.
class HealthBehaviour : public mallard::Component {
    MALLARD_COMPONENT(HealthBehaviour)

public:
    int32_t health = 100; // may go below zero
    mallard::Ref<mallard::Slider> HealthBar;
    mallard::TemplateAsset DeathBody;
    mallard::Ref<GameManager> GM;     // its object carries the QuestGame that counts the kill
    mallard::TemplateAsset HitEffect; // spawned at the enemy by the duck's projectile, not here
    mallard::SoundAsset HurtSound;    // played on the AudioSource of this object

    void TakeDamage(int32_t damageAmount);

private:
    void die();

    mallard::LogOnce gaps_;
    mallard::Needed<mallard::AudioSource> sound_{"its HurtSound is not played"};

    // The death steps have run: later hits before the removal at the end of the frame change nothing, so an
    // enemy leaves one body and counts one kill.
    bool dead_ = false;
};
