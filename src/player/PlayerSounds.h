#pragma once

#include "platform/core/Component.h"

// The duck's two sounds, kept for the scene; no code reads them.
class PlayerSounds : public mallard::Component {
    MALLARD_COMPONENT(PlayerSounds)

public:
    mallard::SoundAsset HurtSound;
    mallard::SoundAsset AttackSound;
};
