#include "frontend/LevelMusic.h"

#include "frontend/MusicOn.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(LevelMusic, {});

void LevelMusic::onEnabled() {
    const Ref<MusicOn>& menu = MusicOn::Instance();
    if (!menu) return; // the level scene started on its own: no menu music to hand over from
    AudioSource* music = menu->gameObject().getComponent<AudioSource>();
    if (!music || !music->isPlaying()) return;
    music->stop();
    stopped_ = music;
}

// At the program's end the persistent music may go first; a source that is no longer live is left alone.
void LevelMusic::onDisabled() {
    AudioSource* music = stopped_.get();
    if (music && music->isActiveAndEnabled()) music->play();
    stopped_ = {};
}
