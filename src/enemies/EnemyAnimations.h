#pragma once

#include "platform/core/Component.h"

// The clips an enemy's or a follower's clip player plays by name: only their names are used.
class EnemyAnimations : public mallard::Component {
    MALLARD_COMPONENT(EnemyAnimations)

public:
    mallard::ClipAsset idle;
    mallard::ClipAsset run;
    mallard::ClipAsset attack;
};
