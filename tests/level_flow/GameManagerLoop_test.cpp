/*
 * Runs a whole level scene and checks the parts of GameManager that act each frame: the countdown,
 * the back key and the N key. A test stores the level number first and then starts play, since the
 * level decides whether running out of time wins or loses. It then sets the timer fields or holds
 * a key, steps frames, and reads the panels, time scale, sounds and player tag. Outcomes are
 * checked to the frame, because the manager acts on an expired timer one frame after it expires.
 */
#include "level_flow/GameManager.h"
#include "objectives/TriggerScript.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/input/InputFrame.h"
#include "platform/input/ScriptedInputBackend.h"
#include "support/level/LevelScene.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::LevelScene;

namespace {

mallard::test::LevelSceneOptions at30Fps() {
    mallard::test::LevelSceneOptions options;
    // With this step 30 frames make one second, so the frame counts in the timer tests read
    // directly as time.
    options.dt = 1.0f / 30.0f;
    return options;
}

bool shown(const Ref<Image>& image) {
    return image->gameObject().activeSelf();
}

SceneObject& successView(LevelScene& scene) {
    return scene.find("SuccessView");
}

// Runs the timer down from 60 at 30 frames per second and stops on the frame that took it to 0 or below.
void runTimerOut(LevelScene& scene) {
    GameManager& gm = scene.manager();
    gm.TimeBool = true;
    gm.TimeCount = 60.0f;
    // The first pass takes 60 down to about 59 and expects "59"; the last expects "0". Rounding to
    // the nearest second hides the small error that adding up thirtieths leaves.
    for (int second = 59; second >= 0; --second) {
        scene.step(30);
        ASSERT_EQ(gm.TimerText->text, std::to_string(second)) << "at " << scene.now() << " s";
    }
    // Summing a 30th of a second may leave a trace of time above 0: that frame still counts.
    if (gm.TimeCount > 0.0f) scene.step();
    ASSERT_LE(gm.TimeCount, 0.0f);
    ASSERT_TRUE(gm.TimeBool) << "nothing happens on the frame the time runs out";
}

TEST(GameManagerTimerTest, RunningOutInLevelFiveLosesTheLevelOnTheNextFrame) {
    LevelScene scene(at30Fps());
    scene.storeLevel(5);
    scene.startPlay();
    GameManager& gm = scene.manager();
    runTimerOut(scene);
    // Forgets earlier sounds, so the fail sound found below belongs to the very next frame.
    scene.audio().clear();
    scene.step();
    EXPECT_FALSE(gm.TimeBool);
    const auto fails = scene.audio().oneShots("level_fail");
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0].volume, 1.0f);
    // The tag and the camera stay as they were on a loss; a win changes both, as the next test
    // shows.
    EXPECT_TRUE(gm.Player->compareTag("Player"));
    EXPECT_TRUE(gm.MainCamera->gameObject().activeSelf());
    // 89 frames and one more make 90, or 3 s at 30 frames a second, counted from the frame that
    // lost the level. The box must appear on exactly the last of them.
    scene.step(89);
    EXPECT_FALSE(shown(gm.FailedBox));
    scene.step();
    EXPECT_TRUE(shown(gm.FailedBox));
    EXPECT_TRUE(shown(gm.blackImage));
    EXPECT_EQ(gm.TimerText->text, "0");
}

TEST(GameManagerTimerTest, RunningOutInAnotherLevelWinsItOnTheNextFrameAndTheTextStaysAtZero) {
    LevelScene scene(at30Fps());
    scene.storeLevel(11);
    scene.startPlay();
    GameManager& gm = scene.manager();
    runTimerOut(scene);
    scene.step();
    EXPECT_FALSE(gm.TimeBool);
    EXPECT_TRUE(gm.Player->compareTag("Untagged"));
    EXPECT_TRUE(successView(scene).activeSelf());
    EXPECT_FALSE(gm.MainCamera->gameObject().activeSelf());
    EXPECT_TRUE(scene.audio().oneShots("level_fail").empty());
    // This can lie slightly below zero, so the value itself is kept and compared exactly: once
    // TimeBool is off, nothing more may be subtracted.
    const float frozen = gm.TimeCount;
    scene.step(120); // 4 s: the success panel
    EXPECT_TRUE(shown(gm.SuccessBox));
    EXPECT_EQ(gm.TimeCount, frozen);
    EXPECT_EQ(gm.TimerText->text, "0");
}

TEST(GameManagerTimerTest, ShowsTheNearestWholeSecondWithHalvesToEven) {
    mallard::test::LevelSceneOptions halfSeconds;
    // Half a second is exact in binary, so TimeCount lands precisely on the halves and the
    // rounding of ties is really tested.
    halfSeconds.dt = 0.5f;
    LevelScene scene(halfSeconds);
    scene.storeLevel(0);
    scene.startPlay();
    GameManager& gm = scene.manager();
    gm.TimeBool = true;
    gm.TimeCount = 3.0f;
    // Rounding halves up would give 3 for 2.5 and 1 for 0.5; going to the even neighbour gives 2
    // and 0.
    for (const char* expected : {"2", "2", "2", "1", "0", "0"}) { // 2.5 2 1.5 1 0.5 0
        scene.step();
        EXPECT_EQ(gm.TimerText->text, expected) << "TimeCount " << gm.TimeCount;
    }
}

TEST(GameManagerTimerTest, KeepsItsValueWhileTheObjectivePanelStopsTime) {
    LevelScene scene;
    scene.storeLevel(5);
    // Switched on before the first step, so the timer already runs during the opening cut scene.
    scene.manager().TimeBool = true;
    GameManager& gm = scene.manager();
    // The opening cut scene ends with the panel 3 s after start-up.
    for (int frame = 0; frame < 200 && !shown(gm.InfoBox); ++frame)
        scene.step();
    ASSERT_TRUE(shown(gm.InfoBox));
    const float left = gm.TimeCount;
    // 60 less the 3 s of the cut scene leaves 57; the margin allows for the frame on which the
    // panel appears.
    EXPECT_NEAR(left, 57.0f, 0.05f);
    scene.step(120);
    // Exact equality is right here, because stopped time takes nothing off at all.
    EXPECT_EQ(gm.TimeCount, left);
}

TEST(GameManagerTimerTest, NeverWritesTheTextWhileItDoesNotRun) {
    LevelScene scene;
    scene.storeLevel(0);
    scene.startPlay();
    scene.step(120);
    EXPECT_EQ(scene.manager().TimerText->text, "");
    EXPECT_EQ(scene.manager().TimeCount, 60.0f);
}

// The back key shows the panel and nothing else: time keeps running, the screen is not darkened
// and the joystick stays. The pause button does more, as the next test shows.
TEST(GameManagerBackKeyTest, ShowsOnlyThePausePanelDuringPlay) {
    LevelScene scene;
    scene.storeLevel(0);
    scene.startPlay();
    GameManager& gm = scene.manager();
    scene.input().setKey(keys::kEscape, true);
    scene.step();
    EXPECT_TRUE(shown(gm.PauseBox));
    EXPECT_EQ(scene.engine().time().timeScale, 1.0f);
    EXPECT_FALSE(shown(gm.blackImage));
    EXPECT_TRUE(gm.Joystick->activeSelf());
}

TEST(GameManagerBackKeyTest, HeldWhileThePausePanelIsOpenChangesNothing) {
    LevelScene scene;
    scene.storeLevel(0);
    scene.startPlay();
    GameManager& gm = scene.manager();
    scene.click("PauseButton");
    ASSERT_TRUE(shown(gm.PauseBox));
    scene.input().setKey(keys::kEscape, true);
    // Ten frames with the key down neither close the panel nor restart time, so the key is no
    // toggle and does not undo what the button set.
    scene.step(10);
    EXPECT_TRUE(shown(gm.PauseBox));
    EXPECT_TRUE(shown(gm.blackImage));
    EXPECT_EQ(scene.engine().time().timeScale, 0.0f);
    EXPECT_FALSE(gm.ButonsCanvas->gameObject().activeSelf());
}

TEST(GameManagerBackKeyTest, WithTheSuccessPanelOpenShowsThePausePanelAsWell) {
    LevelScene scene;
    scene.storeLevel(3);
    scene.startPlay();
    GameManager& gm = scene.manager();
    // Called directly to bring on the success panel without driving the car; the 240 frames that
    // follow give the panel time to appear.
    gm.getComponent<TriggerScript>()->StayinParking();
    scene.step(240);
    ASSERT_TRUE(shown(gm.SuccessBox));
    scene.input().setKey(keys::kEscape, true);
    scene.step();
    EXPECT_TRUE(shown(gm.PauseBox));
    EXPECT_TRUE(shown(gm.SuccessBox));
    EXPECT_EQ(scene.engine().time().timeScale, 1.0f);
}

TEST(GameManagerLoopTest, TheNKeyGoesToTheLevelSelection) {
    LevelScene scene;
    scene.storeLevel(2);
    scene.startPlay();
    scene.input().setKey(keys::kN, true);
    // A single step both reads the key and completes the change of scene.
    scene.step();
    EXPECT_EQ(scene.sceneName(), "LevelSelector");
}

} // namespace
