#pragma once

#include "platform/audio/Mixer.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace mallard {

// The Mixer on SDL_mixer. Opens the system's audio device, else SDL's silent dummy device (said in one line); when
// neither opens, every call plays nothing (said once in the log) and the game runs on. Sources loop on their own
// channel.
class SdlMixer final : public Mixer {
public:
    SdlMixer();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool hasDevice() const { return open_; }

    void playOneShot(const OneShot& shot) override;
    void startSource(const SourcePlay& play) override;
    void setSourceVolume(ObjectId source, float volume) override;
    void stopSource(ObjectId source) override;
    void setMasterMute(bool muted) override;
    bool masterMuted() const override { return masterMuted_; }
    // The window lost (true) or regained focus: silences everything, apart from the game's own mute.
    void setFocusMuted(bool muted);
    // The player's settings, 0 to 1: music scales what sources play (the game's music), effects its one-shots.
    void setPlayerVolumes(float music, float effects);
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

private:
    struct Converted {
        std::vector<uint8_t> bytes; // the clip in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    struct SourceChannel {
        int channel;
        Mix_Chunk* chunk;
        float volume; // the source's own, before the player's music volume
    };
    static uint64_t keyOf(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

    bool openDevice();
    bool openSilentDevice(const std::string& reason);
    Mix_Chunk* chunkFor(const AudioClip& clip);
    // The source's channel if it still plays that source's chunk (channels are reused once a sound ends).
    int liveChannel(ObjectId source) const;
    static bool isLive(const SourceChannel& source);
    void applyMasterVolume() const;

    bool open_ = false;
    bool masterMuted_ = false;
    bool focusMuted_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    int frequency_ = 0;
    uint16_t format_ = 0;
    int channels_ = 0;
    std::map<const AudioClip*, Converted> chunks_;
    std::map<uint64_t, SourceChannel> sources_;
};

} // namespace mallard
