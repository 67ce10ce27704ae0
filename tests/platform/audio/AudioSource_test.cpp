/*
 * Checks how an AudioSource turns play requests into entries on a mixer that records them. The
 * source looks its clip up in the library service and hands it to the mixer, so the tests read the
 * mixer's record and the error log. One-shots are recorded individually and can overlap, while a
 * source's main clip is found by the source's object id and follows later volume and mute changes.
 * Being switched off, a missing clip or a missing service each lead to a log line and no sound.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/RecordingMixer.h"
#include "support/World.h"

#include <gtest/gtest.h>

namespace mallard {
namespace {

class AudioWorld : public test::World {
public:
    AudioWorld() {
        engine().addService(std::make_unique<AudioClipLibrary>(std::filesystem::path(MALLARD_ASSET_DIR) / "sounds"));
        // The engine owns the mixer; the pointer is kept just for reading its record.
        mixer = &engine().addService(std::make_unique<RecordingMixer>());
    }
    RecordingMixer* mixer;
};

const SoundAsset kClick{"button_click"};
const SoundAsset kFail{"level_fail"};

TEST(AudioSourceOneShots, AreRecordedWithVolumeSourceAndFrame) {
    AudioWorld w;
    auto& manager = w.add<AudioSource>("Manager");
    w.step(3);
    // The three steps before this make the frame 3, and one more step below makes it 4 for the
    // last shot.
    manager.playOneShot(kFail, 1.0f);
    manager.playOneShot(kClick, 0.5f); // over the fail sound, which goes on
    w.step();
    manager.volume = 0.8f;
    manager.playOneShot(kClick, 0.5f);

    const auto shots = w.mixer->oneShots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].clip, "level_fail");
    EXPECT_FLOAT_EQ(shots[0].volume, 1.0f);
    EXPECT_EQ(shots[1].clip, "button_click");
    EXPECT_FLOAT_EQ(shots[1].volume, 0.5f);
    // The shot's own volume and the source's volume are recorded apart, not multiplied. This shot
    // keeps the source volume of 1 it was played with, though the source is set to 0.8 later.
    EXPECT_FLOAT_EQ(shots[1].sourceVolume, 1.0f);
    EXPECT_EQ(shots[0].frame, 3);
    EXPECT_EQ(shots[2].frame, 4);
    EXPECT_FLOAT_EQ(shots[2].sourceVolume, 0.8f);
    EXPECT_EQ(shots[2].source.get(), &manager.gameObject());
    EXPECT_EQ(shots[2].sourceName, "Manager");
    EXPECT_EQ(w.mixer->oneShots("button_click").size(), 2u);
    EXPECT_TRUE(w.log().errors().empty());
}

TEST(AudioSourceOneShots, MissingClipLogsOneLineAndPlaysNothing) {
    AudioWorld w;
    auto& source = w.add<AudioSource>("Duck");
    source.playOneShot(SoundAsset{"honk"});
    // The same missing name is asked for twice, and one line is expected.
    source.playOneShot(SoundAsset{"honk"});
    source.playOneShot(SoundAsset{}); // an unset clip: nothing, silently, as the game expects
    EXPECT_TRUE(w.mixer->plays().empty());
    ASSERT_EQ(w.log().errors().size(), 1u);
    EXPECT_EQ(w.log().errors()[0], "sound clip \"honk\" not found: " +
                                       (std::filesystem::path(MALLARD_ASSET_DIR) / "sounds/honk.wav").string());
}

TEST(AudioSourceOneShots, ASwitchedOffSourcePlaysNothingAndSaysSoOnce) {
    AudioWorld w;
    auto& source = w.add<AudioSource>("Enemy");
    source.setEnabled(false);
    source.playOneShot(kClick);
    // Switched on again so that the next call is stopped by the inactive object alone. Both cases
    // share one message, logged once.
    source.setEnabled(true);
    source.gameObject().setActive(false);
    source.playOneShot(kClick);
    EXPECT_TRUE(w.mixer->plays().empty());
    EXPECT_EQ(w.log().count("AudioSource on \"Enemy\" is inactive or disabled: \"button_click\" not played"), 1);
}

TEST(AudioSourceOneShots, WithoutAMixerServiceTheFaultIsReported) {
    // A plain World has neither audio service. The library is the one named in the error, and a
    // repeated request adds no second line.
    test::World w;
    auto& source = w.add<AudioSource>("Menu");
    source.playOneShot(kClick);
    source.playOneShot(kClick);
    ASSERT_EQ(w.log().errors().size(), 1u);
    EXPECT_EQ(w.log().errors()[0],
              "AudioSource on \"Menu\": the engine has no AudioClipLibrary service, so it plays nothing");
}

TEST(AudioSourceMusic, LoopsUntilStoppedAndFollowsMuteAndVolume) {
    AudioWorld w;
    auto& music = w.object("Music").addComponent<AudioSource>();
    music.clip = SoundAsset{"menu_music"};
    music.loop = true;
    music.volume = 0.6f;
    EXPECT_FALSE(music.isPlaying());
    music.play();
    w.step(60 * 10); // longer than the clip
    EXPECT_TRUE(music.isPlaying());
    // Null when nothing plays for that id, so it is checked before use and looked up afresh after
    // each change.
    const auto* playing = w.mixer->playing(music.objectId());
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->clip, "menu_music");
    EXPECT_TRUE(playing->loop);
    EXPECT_FLOAT_EQ(playing->volume, 0.6f);

    // Muting takes the running music's volume to 0 at the mixer without stopping it.
    music.setMute(true);
    EXPECT_FLOAT_EQ(w.mixer->playing(music.objectId())->volume, 0.0f);
    music.playOneShot(kClick, 0.5f);
    EXPECT_FLOAT_EQ(w.mixer->oneShots().back().sourceVolume, 0.0f) << "a muted source mutes its one-shots";
    music.setMute(false);
    music.setVolume(2.0f);
    EXPECT_FLOAT_EQ(w.mixer->playing(music.objectId())->volume, 1.0f) << "volume is clamped to 0..1";

    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(w.mixer->playing(music.objectId()), nullptr);
}

TEST(AudioSourceMusic, PlayOnAwakeStartsWhenEnabledAndStopsWhenSwitchedOff) {
    AudioWorld w;
    auto& holder = w.object("Music");
    holder.setActive(false);
    auto& music = holder.addComponent<AudioSource>();
    music.clip = SoundAsset{"menu_music"};
    music.loop = true;
    music.playOnAwake = true;
    // playOnAwake waits for the object to become active; setting it does not start anything.
    EXPECT_TRUE(w.mixer->plays().empty());
    holder.setActive(true);
    EXPECT_TRUE(music.isPlaying());
    ASSERT_EQ(w.mixer->plays().size(), 1u);
    // It starts as the source's main clip, so it can be stopped when the object is switched off.
    EXPECT_FALSE(w.mixer->plays()[0].oneShot);

    holder.setActive(false);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(w.mixer->playing(music.objectId()), nullptr);
}

TEST(AudioSourceMusic, AClipPlayedOnceEndsAfterItsLengthEvenWithTimeStopped) {
    AudioWorld w;
    auto& source = w.add<AudioSource>("Jingle");
    source.clip = kFail; // one second long
    source.play();
    w.engine().setTimeScale(0.0f); // sound runs on real time: a paused game still hears its jingle end
    w.step(30);
    EXPECT_TRUE(source.isPlaying());
    // 30 frames left the one-second clip running; 61 in all take it just past its end.
    w.step(31);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSourceMusic, PlayWithoutAClipIsReported) {
    AudioWorld w;
    auto& source = w.add<AudioSource>("Radio");
    // Unlike playOneShot with an unset clip, which is silent, play() with none logs an error.
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(w.log().contains("AudioSource on \"Radio\": play() with no clip set"));
}

} // namespace
} // namespace mallard
