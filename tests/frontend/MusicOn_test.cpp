/*
 * Checks that the music started by the first menu goes on through later scene loads without a
 * restart or a second player. The tests remember the first MusicOn instance, load scenes over it,
 * then compare the instance and count how often the clip was started.
 */
#include "frontend/MusicOn.h"

#include "frontend/FrontEndWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingMixer.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace mallard;
using mallard::test::FrontEndWorld;

int musicStarts(FrontEndWorld& w) {
    const auto& plays = w.audio().plays();
    return static_cast<int>(
        std::count_if(plays.begin(), plays.end(), [](const auto& p) { return !p.oneShot && p.clip == "menu_music"; }));
}

TEST(MusicOn, TwoMoreMenuLoadsLeaveTheFirstMusicObjectPlayingUnbroken) {
    FrontEndWorld w;
    w.step(30);
    MusicOn* first = MusicOn::Instance().get();
    ASSERT_NE(first, nullptr);
    // The mixer lists what is playing by the id of its source, so finding this id later proves
    // that the first source is still the one heard.
    const ObjectId source = first->getComponent<AudioSource>()->objectId();
    ASSERT_EQ(musicStarts(w), 1);

    for (int load = 0; load < 2; ++load) {
        w.engine().loadScene("MainMenu");
        w.step(30);
    }
    EXPECT_EQ(w.loadCount("MainMenu"), 3);
    EXPECT_EQ(MusicOn::Instance().get(), first);
    EXPECT_EQ(w.engine().liveComponentsByType().at("MusicOn"), 1);
    // A stop and restart would leave a second record, even if the music were playing again by now.
    EXPECT_EQ(musicStarts(w), 1);
    const RecordingMixer::Playing* playing = w.audio().playing(source);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->clip, "menu_music");
    EXPECT_TRUE(playing->loop);
}

TEST(MusicOn, TheMusicSurvivesTheWholeRoadIntoALevel) {
    FrontEndWorld w;
    w.step();
    MusicOn* first = MusicOn::Instance().get();
    for (const char* scene : {"LevelSelector", "Loading", "MainScene"}) {
        w.engine().loadScene(scene);
        w.step();
    }
    EXPECT_EQ(MusicOn::Instance().get(), first);
    EXPECT_EQ(musicStarts(w), 1);
}

} // namespace
