#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

// The boot loader of the menu scene: keeps the boot loading canvas up for a fixed wait, then hands over to the
// menu switch (MenuManager on the same object) if the bar is full.
class LoadingBeforeMenu : public mallard::Component {
    MALLARD_COMPONENT(LoadingBeforeMenu)

public:
    // Scaled seconds of the boot wait.
    static constexpr float kBootSeconds = 9.0f;

    mallard::Ref<mallard::Image> loadingBar; // only its fill amount is read

    void start() override;

private:
    mallard::Routine boot();
};
