#pragma once

#include "platform/core/Object.h"
#include "platform/core/Service.h"

#include <cstdint>

namespace mallard {

struct AudioClip;

// A one-shot: played once to its end, over whatever else is playing. Heard at volume * sourceVolume.
struct OneShot {
    const AudioClip* clip = nullptr;
    float volume = 1.0f;       // the scale asked for by the caller
    float sourceVolume = 1.0f; // the source's own volume; 0 when the source is muted
    ObjectId source;           // the AudioSource component that played it
    int64_t frame = 0;
};

// A source's own clip (music): played from the start, looping or once, until stopped.
struct SourcePlay {
    const AudioClip* clip = nullptr;
    float volume = 1.0f; // 0 when the source is muted
    bool loop = false;
    ObjectId source;
    int64_t frame = 0;
};

// What plays sounds. The app implements it on SDL audio; headless runs and tests record (RecordingMixer).
// Clips stay alive as long as the AudioClipLibrary that handed them out.
class Mixer : public Service {
public:
    virtual void playOneShot(const OneShot& shot) = 0;
    // Starts the source's clip, replacing what that source was playing.
    virtual void startSource(const SourcePlay& play) = 0;
    virtual void setSourceVolume(ObjectId source, float volume) = 0;
    virtual void stopSource(ObjectId source) = 0;
    // Silences everything (the one-shots and sources keep their state underneath).
    virtual void setMasterMute(bool muted) = 0;
    virtual bool masterMuted() const = 0;
};

} // namespace mallard
