#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Keeps one background-music object for the whole run. The music itself is the AudioSource on the same object;
// list MusicOn before it, so that a copy arriving with a later menu load is gone before its source could start.
class MusicOn : public mallard::Component {
    MALLARD_COMPONENT(MusicOn)

public:
    // The one live music component; false until the first one is created.
    static const mallard::Ref<MusicOn>& Instance() { return instance; }

    void onCreated() override;

private:
    static inline mallard::Ref<MusicOn> instance;
};
