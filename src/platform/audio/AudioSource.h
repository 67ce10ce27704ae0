#pragma once

#include "platform/core/Component.h"

namespace mallard {

class Mixer;
struct AudioClip;

// A sound source on a scene object: one-shots over anything already playing, and its own clip (music) that
// loops or plays once. Sounds go to the engine's Mixer service; clip names are looked up in its
// AudioClipLibrary service. A missing clip is logged once (by the library) and plays nothing.
class AudioSource : public Component {
    MALLARD_COMPONENT(AudioSource)
public:
    SoundAsset clip;     // the source's own clip (music)
    float volume = 1.0f; // scales everything this source plays, 0 to 1
    bool loop = false;
    bool playOnAwake = false; // starts the clip when the component is enabled
    bool mute = false;
    // Change volume and mute at run time through setVolume and setMute, so that a playing clip follows.

    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

    // Plays a clip once at volumeScale (times the source's volume), over what is already playing.
    // An empty clip plays nothing; so does a disabled source or one on an inactive object (logged once).
    void playOneShot(const SoundAsset& oneShotClip, float volumeScale = 1.0f);
    // Starts the source's clip from the beginning (looping when loop is set).
    void play();
    void stop();
    // Looping: until stopped. Once: until the clip's length has passed in unscaled time.
    bool isPlaying() const;
    void setMute(bool muted);
    void setVolume(float newVolume);

private:
    bool canPlay(const SoundAsset& asset);
    void followVolume();
    Mixer* mixer() const;
    const AudioClip* findClip(const SoundAsset& asset) const;
    void reportMissingService(const char* service) const;
    float heardVolume() const { return mute ? 0.0f : volume; }

    bool playing_ = false;
    double playEndsAt_ = 0.0; // unscaled seconds, for a clip played once
    bool reportedInactive_ = false;
    mutable bool reportedMissingService_ = false;
};

} // namespace mallard
