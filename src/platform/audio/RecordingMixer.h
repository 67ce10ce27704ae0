#pragma once

#include "platform/audio/Mixer.h"
#include "platform/core/Ref.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {

class SceneObject;

// The headless mixer: plays nothing and keeps every request, so tests can read what was heard and when.
class RecordingMixer final : public Mixer {
public:
    struct Play {
        std::string clip;
        float volume = 1.0f;       // asked for (one-shots) or the source's volume (source plays)
        float sourceVolume = 1.0f; // one-shots: the source's volume at the time; source plays: 1
        bool loop = false;
        bool oneShot = true;
        Ref<SceneObject> source; // the object of the AudioSource; false once it is gone
        std::string sourceName;
        int64_t frame = 0;
    };
    struct Playing {
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
    };

    void playOneShot(const OneShot& shot) override;
    void startSource(const SourcePlay& play) override;
    void setSourceVolume(ObjectId source, float volume) override;
    void stopSource(ObjectId source) override;
    void setMasterMute(bool muted) override { masterMuted_ = muted; }
    bool masterMuted() const override { return masterMuted_; }

    // Every play in request order: one-shots and source starts.
    const std::vector<Play>& plays() const { return plays_; }
    std::vector<Play> oneShots(std::string_view clip = {}) const;
    // What each source (by its AudioSource id) plays now.
    const Playing* playing(ObjectId source) const;
    void clear() { plays_.clear(); }

private:
    struct SourceKey {
        uint64_t value;
        auto operator<=>(const SourceKey&) const = default;
    };
    static SourceKey keyOf(ObjectId id);

    std::vector<Play> plays_;
    std::map<SourceKey, Playing> playing_;
    bool masterMuted_ = false;
};

} // namespace mallard
