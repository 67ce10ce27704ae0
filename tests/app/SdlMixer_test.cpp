#include "app/shell/SdlMixer.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace mallard {
namespace {

AudioClip tone(float seconds) {
    AudioClip clip{.name = "tone", .sampleRate = 22050, .channels = 1, .samples = {}};
    for (int i = 0; i < static_cast<int>(seconds * 22050); ++i)
        clip.samples.push_back(static_cast<int16_t>(8000 * std::sin(i * 0.05)));
    return clip;
}

// The disk driver writes the mix to a file at real-time pace, so a test can hear what was played.
class SdlMixerOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = (files_ / "mix.raw").string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // The peak sample written to the file so far.
    int peak() const {
        std::ifstream in(file_, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        int loudest = 0;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample =
                static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        return loudest;
    }

    test::TempFolder files_;
    std::string file_;
};

TEST_F(SdlMixerOnDisk, AOneShotIsReallyMixedAndFocusLossMutes) {
    const AudioClip clip = tone(0.2f);
    {
        SdlMixer mixer;
        ASSERT_TRUE(mixer.hasDevice());
        mixer.playOneShot({.clip = &clip, .volume = 1.0f, .sourceVolume = 1.0f, .source = {}, .frame = 0});
        // Until the clip has been mixed: on a busy machine the audio thread may lag well behind the clock.
        for (int waited = 0; Mix_Playing(-1) > 0 && waited < 5000; waited += 20)
            SDL_Delay(20);
        SDL_Delay(100);
    }
    EXPECT_GT(peak(), 4000);

    SdlMixer muted;
    muted.setFocusMuted(true);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    muted.setFocusMuted(false);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    muted.setMasterMute(true);
    muted.setFocusMuted(false); // regaining focus keeps the game's own mute
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
}

TEST_F(SdlMixerOnDisk, MusicLoopsUntilStoppedAndASourceRestartsItsOwnChannel) {
    const AudioClip clip = tone(0.05f);
    SdlMixer mixer;
    ASSERT_TRUE(mixer.hasDevice());
    const ObjectId source{.index = 3, .generation = 1};
    mixer.startSource({.clip = &clip, .volume = 0.5f, .loop = true, .source = source, .frame = 0});
    mixer.startSource({.clip = &clip, .volume = 0.5f, .loop = true, .source = source, .frame = 0});
    EXPECT_EQ(Mix_Playing(-1), 1); // started again, not twice
    SDL_Delay(200);                // four times the clip's length
    EXPECT_EQ(Mix_Playing(-1), 1);
    mixer.stopSource(source);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(SdlMixer, WhenTheDeviceWillNotOpenItFallsBackToTheSilentOne) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/mix.raw", 1); // so the disk device cannot open
    const AudioClip clip = tone(0.1f);
    LogCapture log;
    {
        SdlMixer mixer;
        EXPECT_TRUE(mixer.hasDevice());
        const auto lines = log.texts();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.starts_with("no audio device") && l.ends_with("sound goes to SDL's silent device");
        })) << ::testing::PrintToString(lines);
        mixer.playOneShot({.clip = &clip, .volume = 1.0f, .sourceVolume = 1.0f, .source = {}, .frame = 0});
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
} // namespace mallard
