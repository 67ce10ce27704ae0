#include "frontend/MusicOn.h"

#include "platform/core/Engine.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(MusicOn, {});

void MusicOn::onCreated() {
    if (instance && instance.get() != this) {
        // Switched off at once so that its music never starts over the one already playing; gone at the end of
        // the frame.
        gameObject().setActive(false);
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
}
