#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mallard {
class AudioSource;
}

// The level scene's own music: while this object is enabled the run's menu music (the source beside MusicOn) is
// stopped, so the two never play over each other; it starts again from its beginning when this object goes, as the
// level scene is left. The level music itself is the AudioSource on the same object.
class LevelMusic : public mallard::Component {
    MALLARD_COMPONENT(LevelMusic)

public:
    void onEnabled() override;
    void onDisabled() override;

private:
    mallard::Ref<mallard::AudioSource> stopped_; // the menu music this object stopped
};
