#pragma once

#include "platform/core/Component.h"

// The per-level quest set-up on the manager object. It reads the level index in its start step, which is why
// GameManager starts first.
class QuestGame : public mallard::Component {
    MALLARD_COMPONENT(QuestGame)
};
