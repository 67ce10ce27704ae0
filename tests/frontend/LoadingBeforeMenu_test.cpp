/*
 * Steps the menu scene past the two waits that follow start-up, first the boot loader's and then
 * the menu switch's, and checks what each leaves behind. Both components sit on the "Menu" object
 * and the loader hands over by enabling the switch, so the tests watch their enabled flags, the
 * two canvases and the stored Loading value. Each moment is probed 0.05 s before and after it is
 * due, which is three frames either way at 60 frames a second.
 */
#include "frontend/LoadingBeforeMenu.h"

#include "frontend/FrontEndWorld.h"
#include "frontend/MenuManager.h"
#include "level_flow/StoredProgress.h"
#include "platform/store/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace {

using namespace mallard;
using mallard::test::FrontEndOptions;
using mallard::test::FrontEndWorld;

// The boot loader starts in the menu's first frame (at 1/60 s); the switch's own start comes a frame after it
// enables the switch.
constexpr double kFirstFrame = 1.0 / 60.0;
constexpr double kBootEnds = kFirstFrame + LoadingBeforeMenu::kBootSeconds;
constexpr double kSwitchAfterBoot = kBootEnds + kFirstFrame + MenuManager::kSwitchSeconds;

// Each call also checks that the two canvases are never both on or both off; a failure there is
// reported but does not stop the test.
bool mainMenuShown(FrontEndWorld& w) {
    const bool main = w.find("MainCanvas").activeSelf();
    EXPECT_NE(main, w.find("LoadingCanvas").activeSelf()) << "exactly one of the two canvases is shown";
    return main;
}

MenuManager& menuSwitch(FrontEndWorld& w) {
    return *w.find("Menu").getComponent<MenuManager>();
}

TEST(BootLoader, AFullBarHandsOverAfterNineSecondsAndTheMainCanvasComesNineSecondsLater) {
    FrontEndWorld w;
    w.stepUntil(kBootEnds - 0.05);
    EXPECT_FALSE(menuSwitch(w).enabled());
    w.stepUntil(kBootEnds + 0.05);
    EXPECT_TRUE(menuSwitch(w).enabled());
    EXPECT_FALSE(w.find("Menu").getComponent<LoadingBeforeMenu>()->enabled());
    EXPECT_FALSE(w.log().contains("Load incomplete"));

    w.stepUntil(kSwitchAfterBoot - 0.05);
    EXPECT_FALSE(mainMenuShown(w));
    EXPECT_FALSE(w.store().hasKey(StoredProgress::Loading));
    w.stepUntil(kSwitchAfterBoot + 0.05);
    EXPECT_TRUE(mainMenuShown(w));
    EXPECT_EQ(w.store().getInt(StoredProgress::Loading), 1);
}

TEST(BootLoader, ABarShortOfExactlyFullLogsLoadIncompleteAndTheLoadingCanvasStays) {
    // 0.999 is as good as full to the eye, so this pins that the loader compares with no
    // tolerance.
    FrontEndWorld w({.bootBarFill = 0.999f});
    w.stepUntil(kBootEnds + 0.05);
    EXPECT_EQ(w.log().count("Load incomplete"), 1);
    EXPECT_FALSE(menuSwitch(w).enabled());
    EXPECT_TRUE(w.find("Menu").getComponent<LoadingBeforeMenu>()->enabled());
    w.stepUntil(40.0);
    EXPECT_FALSE(mainMenuShown(w));
    // Still one line long after the wait ended: the bar is judged once, not again on later frames.
    EXPECT_EQ(w.log().count("Load incomplete"), 1);
}

TEST(BootLoader, ASwitchEnabledInTheSceneShowsTheMainCanvasAfterNineSecondsWhateverTheBar) {
    FrontEndWorld w({.bootBarFill = 0.5f, .menuSwitchEnabled = true});
    // The switch starts with the scene here instead of after the loader, so its wait is measured
    // against kBootEnds, not kSwitchAfterBoot.
    w.stepUntil(kBootEnds - 0.05);
    EXPECT_FALSE(mainMenuShown(w));
    w.stepUntil(kBootEnds + 0.05);
    EXPECT_TRUE(mainMenuShown(w));
    EXPECT_TRUE(w.log().contains("Load incomplete"));
}

TEST(BootLoader, ReturningFromAPausedLevelRunsTheWholeBootAgainInUnpausedTime) {
    FrontEndWorld w;
    w.stepUntil(kSwitchAfterBoot + 0.05);
    ASSERT_EQ(w.store().getInt(StoredProgress::Loading), 1);
    w.engine().loadScene("MainScene");
    w.step();
    ASSERT_EQ(w.sceneName(), "MainScene");
    w.engine().setTimeScale(0.0f); // the level's pause panel
    w.step(30);

    w.engine().loadScene("MainMenu");
    w.step();
    ASSERT_EQ(w.sceneName(), "MainMenu");
    // Taken after the load but before the menu's start steps, so the next step is the menu's first
    // frame and the same offsets hold as after construction.
    const double back = w.now();
    w.step();
    EXPECT_EQ(w.engine().time().timeScale, 1.0f);
    w.stepUntil(back + kSwitchAfterBoot - 0.05);
    EXPECT_FALSE(mainMenuShown(w)); // the stored "loading" does not shorten it
    w.stepUntil(back + kSwitchAfterBoot + 0.05);
    EXPECT_TRUE(mainMenuShown(w));
}

} // namespace
