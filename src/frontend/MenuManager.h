#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// The menu switch: a fixed wait after it first starts, the main canvas replaces the boot loading canvas.
// Either enabled in the scene (the switch comes 9 s after the scene starts) or enabled by LoadingBeforeMenu.
class MenuManager : public mallard::Component {
    MALLARD_COMPONENT(MenuManager)

public:
    // Scaled seconds from the switch's start to the main canvas.
    static constexpr float kSwitchSeconds = 9.0f;

    mallard::Ref<mallard::SceneObject> MainCanvas;
    mallard::Ref<mallard::SceneObject> LoadingCanvas;

    void start() override;

    mallard::Routine wait();
};
