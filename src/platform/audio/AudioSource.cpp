/*
 * Plays sounds for a scene object by passing requests to the Mixer service, with clips taken from
 * the AudioClipLibrary service. Both play and playOneShot first check that the source is enabled,
 * then find the clip and the mixer, and give up if either is absent. The source's own clip is
 * tracked by playing_ and playEndsAt_, which stop, isPlaying and followVolume rely on; one-shots
 * leave both alone.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace mallard {

MALLARD_DEFINE_COMPONENT(AudioSource,
                         {.fields = {field<&AudioSource::clip>("clip"), field<&AudioSource::volume>("volume"),
                                     field<&AudioSource::loop>("loop"), field<&AudioSource::playOnAwake>("playOnAwake"),
                                     field<&AudioSource::mute>("mute")},
                          .methods = {method<&AudioSource::play>("play"), method<&AudioSource::stop>("stop")}});

void AudioSource::onEnabled() {
    if (playOnAwake && !playing_) play();
}

void AudioSource::onDisabled() {
    stop();
}

void AudioSource::onDestroyed() {
    // When the source was already stopped, playing_ is false and this second stop does nothing.
    stop();
}

void AudioSource::playOneShot(const SoundAsset& oneShotClip, float volumeScale) {
    if (oneShotClip.empty() || !canPlay(oneShotClip)) return;
    const AudioClip* found = findClip(oneShotClip);
    Mixer* out = mixer();
    if (!found || !out) return;
    // The caller's scale and the source's volume are passed apart, and the mixer multiplies them.
    // A muted source still sends the one-shot, with a sourceVolume of 0.
    out->playOneShot({.clip = found,
                      .volume = volumeScale,
                      .sourceVolume = heardVolume(),
                      .source = objectId(),
                      .frame = time().frameCount});
}

void AudioSource::play() {
    if (clip.empty()) {
        Log::warning("AudioSource on \"" + gameObject().name + "\": play() with no clip set");
        return;
    }
    if (!canPlay(clip)) return;
    const AudioClip* found = findClip(clip);
    Mixer* out = mixer();
    if (!found || !out) return;
    out->startSource(
        {.clip = found, .volume = heardVolume(), .loop = loop, .source = objectId(), .frame = time().frameCount});
    playing_ = true;
    // The end is worked out in advance, as the mixer does not report it: a 2.5 second clip started
    // at 10.0 counts as playing until 12.5.
    playEndsAt_ = time().unscaledTime + found->lengthSeconds();
}

void AudioSource::stop() {
    // playing_ stays true after a clip played once has run out, so stop still reaches the mixer
    // then.
    if (!playing_) return;
    playing_ = false;
    if (Mixer* out = mixer()) out->stopSource(objectId());
}

bool AudioSource::isPlaying() const {
    // playEndsAt_ is set for looping clips too, but loop is tested first and makes it irrelevant.
    return playing_ && (loop || time().unscaledTime < playEndsAt_);
}

void AudioSource::setMute(bool muted) {
    mute = muted;
    followVolume();
}

void AudioSource::setVolume(float newVolume) {
    // Out-of-range values are pulled to the nearest end, so 1.4 is stored as 1.0.
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    followVolume();
}

void AudioSource::followVolume() {
    // Nothing needs sending while the source is silent, since play passes heardVolume when it
    // starts. Muting leaves volume itself unchanged, so unmuting brings the old level back.
    if (!playing_) return;
    if (Mixer* out = mixer()) out->setSourceVolume(objectId(), heardVolume());
}

// A source that is switched off plays nothing, as a switched-off speaker would; said once per source.
bool AudioSource::canPlay(const SoundAsset& asset) {
    if (isActiveAndEnabled()) return true;
    if (!reportedInactive_)
        Log::warning("AudioSource on \"" + gameObject().name + "\" is inactive or disabled: \"" + asset.name +
                     "\" not played");
    reportedInactive_ = true;
    return false;
}

Mixer* AudioSource::mixer() const {
    Mixer* found = engine().findService<Mixer>();
    if (!found) reportMissingService("Mixer");
    return found;
}

const AudioClip* AudioSource::findClip(const SoundAsset& asset) const {
    AudioClipLibrary* library = engine().findService<AudioClipLibrary>();
    if (!library) reportMissingService("AudioClipLibrary");
    return library ? library->find(asset.name) : nullptr;
}

void AudioSource::reportMissingService(const char* service) const {
    // One flag serves both services. play looks for the clip first, so with both absent the
    // library is the one named in the log.
    if (reportedMissingService_) return;
    reportedMissingService_ = true;
    Log::error(std::string("AudioSource on \"") + gameObject().name + "\": the engine has no " + service +
               " service, so it plays nothing");
}

} // namespace mallard
